/*
 * Builds a Scene from JSON: a manifest gives the file list, each file is parsed into panels of
 * nodes, and the array tags met on the way are pooled. A failure inside a node travels up the
 * recursion as a NodeError, which `load_files` turns into a SceneError. The pooled tags are
 * checked for gaps and duplicates after the last file, since one array may be spread over several
 * files, and then registered with the new scene.
 */
#include "engine/scene_loader.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

namespace pq::engine {

using nlohmann::json;

// `apply` asks `knows` first and reports an unknown type itself, so for scene files the throw here
// is a second line of defence.
std::unique_ptr<Behaviour> BehaviourFactory::make(const std::string& type, const json& params) const {
    auto it = makers_.find(type);
    if (it == makers_.end()) throw std::invalid_argument("unknown behaviour \"" + type + "\"");
    return it->second(params);
}

// Only `{}` passes. Null and `[]` are empty too but are not objects, and a parameter the behaviour
// would ignore is an error.
void BehaviourFactory::require_no_parameters(const json& params) {
    if (!params.is_object() || !params.empty()) throw std::invalid_argument("takes no parameters, give {}");
}

namespace {

/// One array tag found while parsing, with where it came from for messages.
struct Tag {
    Control control;
    // Not owned. The node lives on the heap behind a unique_ptr, so this address holds while the
    // pointer is moved to its parent or to `panels`.
    Node* node;
    std::string where;  // "file: /path/of/node"
};

/// A failure inside one node; the caller adds the file.
struct NodeError {
    // Node names from the top-level panel down; a node without a name shows as `#` and its
    // position, as in `/home/#2`.
    std::string path;
    std::string reason;
};

// Parses the nodes of one file by recursion: `node` walks the keys of an object, `apply` handles
// one key and calls `node` again for children. `path_` and `depth_` track where the recursion
// stands; the tag list belongs to the caller and is shared between files.
class FileParser {
public:
    FileParser(const BehaviourFactory& behaviours, std::vector<Tag>& tags, std::string file)
        : behaviours_(behaviours), tags_(tags), file_(std::move(file)) {}

    // Returns the finished subtree. Tags of children reach `tags_` before the node's own, which
    // are added after the key loop. `position` counts from 0 among the siblings and serves only to
    // name an unnamed node in messages.
    std::unique_ptr<Node> node(const json& j, const std::string& parent_path, std::size_t position) {
        const std::string unnamed = parent_path + "/#" + std::to_string(position);
        if (!j.is_object()) fail(unnamed, "a node must be an object");
        if (++depth_ > SceneLoader::max_depth)
            fail(unnamed, "nodes are nested deeper than " + std::to_string(SceneLoader::max_depth));
        // The destructor counts down on a return and on a throw alike. A top-level node has depth
        // 1, so level 64 passes and level 65 fails.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        // Looked up ahead of the key loop because later messages need the path, and keys such as
        // `children` sort before `name`.
        const auto name = j.find("name");
        if (name != j.end() && !name->is_string()) fail(unnamed, "name must be a text");
        auto result = std::make_unique<Node>(name != j.end() ? name->get<std::string>() : std::string{});
        const std::string path = result->name.empty() ? unnamed : parent_path + "/" + result->name;
        path_ = path;
        std::vector<Control> controls;
        for (const auto& [key, value] : j.items()) {
            // A node may carry tags for several arrays, but one index in each, as the parsed
            // object holds a key once.
            if (auto array = control_array_from_string(key)) controls.push_back(control(*array, key, value));
            else apply(*result, key, value, path);
        }
        // Keys arrive in name order, so the tags are checked once every component is in place.
        for (const Control c : controls) {
            check_component(*result, c);
            tags_.push_back({c, result.get(), file_ + ": " + path});
        }
        return result;
    }

private:
    [[noreturn]] void fail(const std::string& path, const std::string& reason) { throw NodeError{path, reason}; }
    // Blames the node in `path_`, so it may be used only after `node` has set that.
    [[noreturn]] void fail(const std::string& reason) { fail(path_, reason); }

    // A misspelt key such as `colour` becomes an error, not a silent default. With an empty list
    // only `{}` passes.
    void expect_keys(const json& object, const std::string& what, std::initializer_list<const char*> keys) {
        if (!object.is_object()) fail(what + " must be an object");
        for (const auto& item : object.items())
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; }))
                fail("unknown key \"" + item.key() + "\" in " + what);
    }

    float number(const json& j, const std::string& what) {
        if (!j.is_number()) fail(what + " must be a number");
        const double value = j.get<double>();
        // Tested as a double, before narrowing: 1e39 fits a double but exceeds the largest float,
        // about 3.4e38. The negated comparison refuses NaN as well.
        if (!(std::abs(value) <= std::numeric_limits<float>::max())) fail(what + " is out of range");
        return static_cast<float>(value);
    }

    // Accepts only numbers stored as integers, so 40 passes and 40.0 does not. The callers' bounds
    // all fit an int, which keeps the final cast exact; `highest` must not be negative, as it is
    // also compared as unsigned.
    int whole(const json& j, const std::string& what, long long lowest, long long highest) {
        bool in_range = false;
        // Compared as unsigned, since a value beyond the long long range would wrap if read as
        // signed. A negative `lowest` is skipped, not cast: it would turn into a huge unsigned
        // number and refuse every value.
        if (j.is_number_unsigned()) {  // JSON's non-negative whole numbers
            const unsigned long long u = j.get<unsigned long long>();
            in_range = u <= static_cast<unsigned long long>(highest) &&
                       (lowest <= 0 || u >= static_cast<unsigned long long>(lowest));
        } else if (j.is_number_integer()) {
            const long long v = j.get<long long>();
            in_range = v >= lowest && v <= highest;
        }
        if (!in_range)
            fail(what + " must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
        return static_cast<int>(j.get<long long>());
    }

    bool boolean(const json& j, const std::string& what) {
        if (!j.is_boolean()) fail(what + " must be true or false");
        return j.get<bool>();
    }

    std::string string(const json& j, const std::string& what) {
        if (!j.is_string()) fail(what + " must be a text");
        return j.get<std::string>();
    }

    // A single number stands for both axes, so a scale of 2 gives {2, 2}; the same holds for
    // positions, sizes and cells.
    Vec2 vec2(const json& j, const std::string& what) {
        if (j.is_number()) {
            const float both = number(j, what);
            return {both, both};
        }
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            fail(what + " must be [x, y]");
        return {number(j[0], what), number(j[1], what)};
    }

    // Alpha is 1 when left out. `#FF8000` gives 1, 128/255 (about 0.502) and 0. Array channels are
    // checked to be numbers that fit a float, not to lie between 0 and 1.
    Color color(const json& j, const std::string& what) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                // The digits are checked beforehand because std::stoi would read `1G` as 1 and
                // throw its own exception on `G1`.
                auto channel = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
                return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
            }
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            bool numbers = true;
            for (const auto& c : j) numbers = numbers && c.is_number();
            if (numbers)
                return {number(j[0], what), number(j[1], what), number(j[2], what),
                        j.size() == 4 ? number(j[3], what) : 1.0f};
        }
        // Reached by every value that no branch returned for, such as `#FFF` or an array with a
        // text among its numbers.
        fail(what + " must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    }

    // Handles one key that is not a tag. An object such as `image` is read into a local that
    // starts with the type's defaults, takes the keys present and is then stored on the node.
    void apply(Node& n, const std::string& key, const json& v, const std::string& path) {
        if (key == "name") {
            // `node` has already used the name; this branch keeps the key from being reported as
            // unknown.
            string(v, "name");
        } else if (key == "pos") {
            n.position = vec2(v, "pos");
        } else if (key == "size") {
            n.size = vec2(v, "size");
        } else if (key == "scale") {
            n.scale = vec2(v, "scale");
        } else if (key == "hidden") {
            // `hidden` sorts after `group`, so on a node with both keys this replaces the whole
            // group, whether the value is true or false.
            if (boolean(v, "hidden")) n.group = CanvasGroup{0.0f, false, false};
            else n.group = CanvasGroup{};
        } else if (key == "group") {
            expect_keys(v, "group", {"opacity", "interactable", "blocks"});
            CanvasGroup g;
            // The JSON library's const `operator[]` must not be given an absent key, hence the
            // `contains` before each read here and in the branches below.
            if (v.contains("opacity")) g.opacity = number(v["opacity"], "group opacity");
            if (v.contains("interactable")) g.interactable = boolean(v["interactable"], "group interactable");
            if (v.contains("blocks")) g.blocks_input = boolean(v["blocks"], "group blocks");
            if (g.opacity < 0 || g.opacity > 1) fail("group opacity must lie between 0 and 1");
            n.group = g;
        } else if (key == "image") {
            expect_keys(v, "image", {"sprite", "color", "fill", "raycast"});
            Image img;
            if (v.contains("sprite")) img.sprite = string(v["sprite"], "image sprite");
            if (v.contains("color")) img.color = color(v["color"], "image color");
            if (v.contains("fill")) img.fill_amount = number(v["fill"], "image fill");
            if (v.contains("raycast")) img.raycast_target = boolean(v["raycast"], "image raycast");
            n.image = img;
        } else if (key == "text") {
            expect_keys(v, "text", {"text", "color", "size", "align"});
            Text t;
            if (v.contains("text")) t.text = string(v["text"], "text text");
            if (v.contains("color")) t.color = color(v["color"], "text color");
            if (v.contains("size")) t.font_size = whole(v["size"], "text size", 1, SceneLoader::max_font_size);
            if (v.contains("align")) {
                const std::string a = string(v["align"], "text align");
                if (a == "left") t.align = TextAlign::left;
                else if (a == "center") t.align = TextAlign::center;
                else if (a == "right") t.align = TextAlign::right;
                else fail("text align must be left, center or right");
            }
            n.text = t;
        } else if (key == "button") {
            // Both `true` and `{}` give a button; `false` goes on to `expect_keys` and is refused
            // as not being an object.
            if (!(v.is_boolean() && v.get<bool>())) expect_keys(v, "button", {});
            n.button.emplace();
        } else if (key == "input") {
            expect_keys(v, "input", {"text", "readonly", "placeholder", "password"});
            InputField f;
            if (v.contains("text")) f.text = string(v["text"], "input text");
            if (v.contains("readonly")) f.read_only = boolean(v["readonly"], "input readonly");
            if (v.contains("placeholder")) f.placeholder = string(v["placeholder"], "input placeholder");
            if (v.contains("password")) f.password = boolean(v["password"], "input password");
            n.input = f;
        } else if (key == "toggle") {
            expect_keys(v, "toggle", {"on"});
            n.toggle.emplace();
            if (v.contains("on")) n.toggle->set_on_silently(boolean(v["on"], "toggle on"));
        } else if (key == "animator") {
            expect_keys(v, "animator", {"set", "zt"});
            Animator a;
            if (v.contains("set")) a.set_name = string(v["set"], "animator set");
            if (v.contains("zt"))
                a.zt = whole(v["zt"], "animator zt", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            n.animator = a;
        } else if (key == "layout") {
            expect_keys(v, "layout", {"kind", "spacing", "padding", "cell", "scroll"});
            Layout l;
            const std::string kind = v.contains("kind") ? string(v["kind"], "layout kind") : "free";
            if (kind == "free") l.kind = Layout::Kind::free;
            else if (kind == "vertical") l.kind = Layout::Kind::vertical;
            else if (kind == "grid") l.kind = Layout::Kind::grid;
            else fail("layout kind must be free, vertical or grid");
            if (v.contains("spacing")) l.spacing = number(v["spacing"], "layout spacing");
            if (v.contains("padding")) l.padding = number(v["padding"], "layout padding");
            if (v.contains("cell")) l.cell = vec2(v["cell"], "layout cell");
            if (v.contains("scroll")) l.scrollable = boolean(v["scroll"], "layout scroll");
            // Checked once both kind and cell are known. Free and vertical layouts put no
            // condition on the cell.
            if (l.kind == Layout::Kind::grid && (l.cell.x <= 0 || l.cell.y <= 0))
                fail("a grid layout needs a positive cell size");
            n.layout = l;
        } else if (key == "behaviours") {
            if (!v.is_object()) fail("behaviours must be an object of kind: parameters");
            // Behaviours are added in the order of their type names, not as written, because the
            // parsed object keeps its keys sorted.
            for (const auto& [type, params] : v.items()) {
                if (!behaviours_.knows(type)) fail("unknown behaviour \"" + type + "\"");
                // Makers may throw std::invalid_argument or the JSON library's own exceptions.
                // Both derive from std::exception and leave here as a NodeError with the node's
                // path.
                try {
                    n.add_behaviour(behaviours_.make(type, params));
                } catch (const std::exception& e) {
                    fail("behaviour \"" + type + "\": " + e.what());
                }
            }
        } else if (key == "children") {
            if (!v.is_array()) fail("children must be an array of nodes");
            std::size_t i = 0;
            for (const auto& child : v) {
                n.add_child(node(child, path, i++));
                // The recursion moved `path_` to the child. Without this reset a bad `image` on
                // this node, read after its children, would be blamed on the last child.
                path_ = path;
            }
        } else if (key == "template") {
            if (boolean(v, "template")) n.mark_template();
        } else {
            fail("unknown key \"" + key + "\"");
        }
    }

    Control control(ControlArray array, const std::string& key, const json& v) {
        return Control{array, whole(v, key, 0, SceneLoader::max_control_index)};
    }

    // Must run after all keys are applied. `fuqinC_sz` demands no component, so any node may be
    // tagged into it.
    void check_component(const Node& n, Control control) {
        switch (control.array) {
            case ControlArray::arry_button:
            case ControlArray::arry_button2:
            case ControlArray::arry_button3:
            case ControlArray::arry_button4:
                if (!n.button) fail(to_string(control) + " needs a button");
                break;
            case ControlArray::arry_image:
                if (!n.image) fail(to_string(control) + " needs an image");
                break;
            case ControlArray::arry_text:
                if (!n.text) fail(to_string(control) + " needs a text");
                break;
            case ControlArray::InputField:
                if (!n.input) fail(to_string(control) + " needs an input field");
                break;
            case ControlArray::arry_toggle:
                if (!n.toggle) fail(to_string(control) + " needs a toggle");
                break;
            case ControlArray::fuqinC_sz: break;
        }
    }

    const BehaviourFactory& behaviours_;
    std::vector<Tag>& tags_;
    std::string file_;
    // Path of the node whose keys are being read, for the one-argument `fail`.
    std::string path_;
    int depth_ = 0;
};

json read_json(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {  // a syntax error, or a number too large to hold
        throw SceneError(file.string() + ": not valid JSON: " + e.what());
    }
}

// The array of a file whose whole content must be `{ "<key>": [ ... ] }`; `what` names the kind of file.
const json& sole_array(const json& j, const std::string& key, const std::filesystem::path& file,
                       const std::string& what) {
    if (!j.is_object() || !j.contains(key) || !j.at(key).is_array())
        throw SceneError(file.string() + ": " + what + " is { \"" + key + "\": [ ... ] }");
    for (const auto& item : j.items())
        if (item.key() != key) throw SceneError(file.string() + ": unknown key \"" + item.key() + "\"");
    // A reference into `j`, so callers keep the document in a variable while they walk the array.
    return j.at(key);
}

// Every array must run from 0 to its highest index without a gap and use each index once.
void check_tags(const std::vector<Tag>& tags) {
    // One map per array, from index to the tag that claimed it. Its sorted order is what the gap
    // check relies on.
    std::array<std::map<int, const Tag*>, control_array_count> seen;
    for (const Tag& tag : tags) {
        auto& entries = seen[static_cast<std::size_t>(tag.control.array)];
        // `emplace` keeps an existing entry and returns it, so the message can name the first user
        // of the index too.
        auto [it, inserted] = entries.emplace(tag.control.index, &tag);
        if (!inserted)
            throw SceneError(tag.where + ": " + to_string(tag.control) + " is already used by " + it->second->where);
    }
    for (std::size_t a = 0; a < control_array_count; ++a) {
        // Indices 0, 1, 3 fail at 3, where 2 is expected: the message says it jumps from 1 to 3.
        // An array that begins at 1 jumps from the start, and one without tags passes.
        int expected = 0;
        for (const auto& [index, tag] : seen[a]) {
            if (index != expected)
                throw SceneError(tag->where + ": " + std::string(control_array_names[a]) + " jumps from " +
                                 (expected == 0 ? std::string("the start") : std::to_string(expected - 1)) + " to " +
                                 std::to_string(index) + "; entry " + std::to_string(expected) + " is missing");
            ++expected;
        }
    }
}

}  // namespace

// Keeps a reference to the factory, which must outlive the loader; kinds added later are seen by
// later loads.
SceneLoader::SceneLoader(std::filesystem::path scenes_dir, const BehaviourFactory& behaviours)
    : scenes_dir_(std::move(scenes_dir)), behaviours_(behaviours) {}

// The listed files are not opened here, so a missing one is reported only when `load_files` reads
// it.
std::vector<std::filesystem::path> SceneLoader::manifest_files(const std::string& name) const {
    const auto manifest = scenes_dir_ / (name + ".scene.json");
    const json j = read_json(manifest);
    std::vector<std::filesystem::path> files;
    for (const auto& f : sole_array(j, "files", manifest, "a scene manifest")) {
        if (!f.is_string()) throw SceneError(manifest.string() + ": every file must be a text");
        files.push_back(scenes_dir_ / f.get<std::string>());
    }
    return files;
}

std::unique_ptr<Scene> SceneLoader::load(const std::string& name, Clock& clock) const {
    return load_files(name, manifest_files(name), clock);
}

// Parses the files afresh on each call, so two loads share no nodes. The scene keeps a reference
// to `clock`, which must outlive it.
std::unique_ptr<Scene> SceneLoader::load_files(const std::string& name,
                                               const std::vector<std::filesystem::path>& files,
                                               Clock& clock) const {
    std::vector<Tag> tags;
    std::vector<std::unique_ptr<Node>> panels;
    for (const auto& file : files) {
        const json j = read_json(file);
        // A new parser per file restarts path and depth, while `tags` goes on collecting.
        FileParser parser(behaviours_, tags, file.string());
        std::size_t i = 0;
        for (const auto& node : sole_array(j, "nodes", file, "a scene file")) {
            try {
                panels.push_back(parser.node(node, "", i++));
            } catch (const NodeError& e) {
                throw SceneError(file.string() + ": " + (e.path.empty() ? "/" : e.path) + ": " + e.reason);
            }
        }
    }
    check_tags(tags);

    // Only a scene that passed every check is assembled, so nothing half-loaded escapes.
    auto scene = std::make_unique<Scene>(name, clock);
    // Registers in parse order, so a high index of an array may arrive before a lower one.
    for (const Tag& tag : tags) scene->register_control(tag.control, *tag.node);
    for (auto& panel : panels) scene->root().add_child(std::move(panel));
    return scene;
}

}  // namespace pq::engine
