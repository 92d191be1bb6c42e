/*
 * Reads image rules from JSON and answers which drawing recipe fits an image name. `load` opens
 * the file and passes the document to `parse`, which has `parse_rule` check each entry and then
 * stores it either under its exact name or in the list of numbered patterns. `match` tries the
 * exact names first, then the patterns in file order, and `recipe` picks the list entries for the
 * number found. The first bad rule throws and ends the whole load, so a caller does not get a
 * partly filled rule set.
 */
#include "render/sprite_rules.hpp"

#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

#include "render/colors.hpp"

namespace pq::render {

using nlohmann::json;

namespace {

constexpr std::string_view number_slot = "{n}";

// The only link between the words in the file and the enum: a shape missing from this table cannot
// be asked for by a rule.
const std::map<std::string, Shape, std::less<>>& shape_names() {
    static const std::map<std::string, Shape, std::less<>> names{
        {"rounded", Shape::rounded}, {"gradient", Shape::gradient}, {"flat", Shape::flat},
        {"icon", Shape::icon},       {"gem", Shape::gem},           {"item", Shape::item},
        {"portrait", Shape::portrait}, {"sword", Shape::sword},     {"close", Shape::close},
        {"speaker", Shape::speaker}, {"burst", Shape::burst},       {"glow", Shape::glow},
    };
    return names;
}

// Callers rely on this not returning: `color`, for one, dereferences its result straight after the
// check.
[[noreturn]] void fail(const std::string& where, const std::string& reason) {
    throw SpriteRuleError(where + ": " + reason);
}

// Takes the same arguments as `color`, so that either can be handed to `list` as its item parser.
std::string text_entry(const json& j, const std::string& where, const char* key) {
    if (!j.is_string()) fail(where, std::string("\"") + key + "\" must be a string");
    return j.get<std::string>();
}

engine::Color color(const json& j, const std::string& where, const char* key) {
    if (!j.is_string()) fail(where, std::string("\"") + key + "\" must be a colour \"#RRGGBB\"");
    const auto parsed = parse_hex_color(j.get<std::string>());
    if (!parsed) fail(where, std::string("\"") + key + "\" is not a colour: " + j.get<std::string>());
    return *parsed;
}

// An empty list is refused because `cycled` divides by the number of items. A bad item is reported
// under the key of the whole list.
template <class Item, class Parse>
std::vector<Item> list(const json& j, const std::string& where, const char* key, Parse parse) {
    if (!j.is_array() || j.empty()) fail(where, std::string("\"") + key + "\" must be a non-empty list");
    std::vector<Item> items;
    for (const auto& item : j) items.push_back(parse(item, where, key));
    return items;
}

// A number written with a fraction, such as 3.0, is refused as well.
int integer_entry(const json& j, const std::string& where, const char* key) {
    if (!j.is_number_integer()) fail(where, std::string("\"") + key + "\" must be a whole number");
    return j.get<int>();
}

/// The number a name carries in the "{n}" slot: plain decimal, no sign, no leading zeros.
std::optional<int> slot_number(std::string_view digits) {
    // Six characters at most keep the value well inside an int. Refusing a leading zero keeps "07"
    // from naming the same image as "7".
    if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing "12a" stops after 12 without an error, so the end position has to be checked too.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Replaces every slot, so "{n}/{n}" with 3 gives "3/3". The loop ends because the digits put in
// cannot form a new slot.
std::string replace_number(std::string label, int n) {
    for (auto at = label.find(number_slot); at != std::string::npos; at = label.find(number_slot))
        label.replace(at, number_slot.size(), std::to_string(n));
    return label;
}

// `items` must not be empty. Index 5 over four items gives 1, and the second modulo brings a
// negative index back into range: -1 gives 3. The count is made signed first, or a negative index
// would be turned into a huge unsigned number.
template <class T>
const T& cycled(const std::vector<T>& items, int index) {
    const auto count = static_cast<int>(items.size());
    return items[static_cast<std::size_t>(((index % count) + count) % count)];
}

}  // namespace

SpriteRules SpriteRules::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SpriteRuleError(file.string() + ": cannot be read");
    json document;
    try {
        in >> document;
    } catch (const json::exception& e) {
        // Turned into the rules' own error type, so a caller can handle an unreadable file, broken
        // JSON and a bad rule alike.
        throw SpriteRuleError(file.string() + ": not JSON: " + e.what());
    }
    return parse(document, file.string());
}

SpriteRules SpriteRules::parse(const json& document, const std::string& source) {
    // The order of these tests matters: indexing a const document is allowed only once the key is
    // known to exist.
    if (!document.is_object() || !document.contains("rules") || !document["rules"].is_array())
        fail(source, "expected { \"rules\": [ ... ] }");
    SpriteRules rules;
    std::size_t position = 0;
    for (const auto& j : document["rules"]) {
        // Positions count from 0, so the first entry is reported as "rule 0".
        const std::string where = source + ": rule " + std::to_string(position++);
        Rule rule = parse_rule(j, where);
        if (rule.numbered) {
            rules.numbered_.push_back(std::move(rule));
        } else {
            // Copied before the rule is moved away, as it serves both as the key and in the error
            // message. Only exact names are checked for repeats; where numbered rules overlap, the
            // earlier one wins in `match`.
            std::string name = rule.prefix;
            if (!rules.exact_.emplace(name, std::move(rule)).second) fail(where, "\"" + name + "\" is named twice");
        }
    }
    return rules;
}

// Checks single values inside the loop and the ties between keys after it, once all of them have
// been read. The JSON library hands out keys in sorted order, so a rule with both "color" and
// "colors" ends up with the list; the accent and glyph pairs work the same way.
SpriteRules::Rule SpriteRules::parse_rule(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a rule must be an object");
    if (!j.contains("name") || !j.contains("shape")) fail(where, "a rule needs \"name\" and \"shape\"");
    Rule rule;
    bool has_color = false;
    for (const auto& [key, value] : j.items()) {
        if (key == "name") {
            const std::string name = text_entry(value, where, "name");
            const auto slot = name.find(number_slot);
            // Without a slot `slot` is npos and the prefix is the whole name. "hero_{n}_big"
            // splits into "hero_" and "_big".
            rule.prefix = name.substr(0, slot);
            if (slot != std::string::npos) {
                rule.numbered = true;
                rule.suffix = name.substr(slot + number_slot.size());
                if (rule.suffix.find(number_slot) != std::string::npos) fail(where, "a name holds one \"{n}\" at most");
            }
            if (name.empty()) fail(where, "the name is empty");
        } else if (key == "from") {
            rule.from = integer_entry(value, where, "from");
        } else if (key == "to") {
            rule.to = integer_entry(value, where, "to");
        } else if (key == "shape") {
            const auto it = shape_names().find(text_entry(value, where, "shape"));
            if (it == shape_names().end()) fail(where, "unknown shape \"" + value.get<std::string>() + "\"");
            rule.shape = it->second;
        } else if (key == "color") {
            rule.colors = {color(value, where, "color")};
            has_color = true;
        } else if (key == "colors") {
            rule.colors = list<engine::Color>(value, where, "colors", color);
            has_color = true;
        } else if (key == "accent") {
            rule.accents = {color(value, where, "accent")};
        } else if (key == "accents") {
            rule.accents = list<engine::Color>(value, where, "accents", color);
        } else if (key == "glyph") {
            rule.glyphs = {text_entry(value, where, "glyph")};
        } else if (key == "glyphs") {
            rule.glyphs = list<std::string>(value, where, "glyphs", text_entry);
        } else if (key == "glyph_color") {
            rule.glyph_color = color(value, where, "glyph_color");
        } else if (key == "label") {
            rule.label = text_entry(value, where, "label");
        } else if (key == "variant") {
            rule.variant = text_entry(value, where, "variant");
        } else if (key == "radius") {
            // The type is tested first, because reading a string as a float would throw the JSON
            // library's own exception, without the rule's position.
            if (!value.is_number() || value.get<float>() < 0) fail(where, "\"radius\" must be a number of at least 0");
            rule.radius = value.get<float>();
        } else if (key == "size") {
            // Each test guards the ones after it: the two items are looked at only in an array of
            // two, and read only as whole numbers.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer() ||
                value[0].get<int>() < 4 || value[1].get<int>() < 4 || value[0].get<int>() > 1024 || value[1].get<int>() > 1024)
                fail(where, "\"size\" must be [width, height] in pixels, 4 to 1024");
            rule.size = {value[0].get<int>(), value[1].get<int>()};
        } else {
            fail(where, "unknown key \"" + key + "\"");
        }
    }
    if (!has_color) fail(where, "a rule needs \"color\" or \"colors\"");
    // `from` equal to `to` is allowed and makes one image.
    if (rule.numbered && (!j.contains("from") || !j.contains("to") || rule.from > rule.to || rule.from < 0))
        fail(where, "a name with \"{n}\" needs \"from\" and \"to\" with 0 <= from <= to");
    if (!rule.numbered && (j.contains("from") || j.contains("to"))) fail(where, "\"from\" and \"to\" need \"{n}\" in the name");
    return rule;
}

// Lists are indexed by the distance from `from`, while the label shows `n` itself: with `from` 5
// and four colours, n = 7 takes the third colour and is labelled 7.
SpriteRecipe SpriteRules::recipe(const Rule& rule, int n) {
    const int index = n - rule.from;
    SpriteRecipe r;
    r.shape = rule.shape;
    r.color = cycled(rule.colors, index);
    if (!rule.accents.empty()) r.accent = cycled(rule.accents, index);
    if (!rule.glyphs.empty()) r.glyph = cycled(rule.glyphs, index);
    r.glyph_color = rule.glyph_color;
    r.label = replace_number(rule.label, n);
    r.variant = rule.variant;
    r.radius = rule.radius;
    r.size = rule.size;
    return r;
}

std::optional<SpriteRecipe> SpriteRules::match(std::string_view name) const {
    // An exact rule has `from` 0, so passing 0 picks the first entry of each list.
    if (const auto it = exact_.find(name); it != exact_.end()) return recipe(it->second, 0);
    for (const Rule& rule : numbered_) {
        // At least one character must be left for the number. This also stops prefix and suffix
        // from overlapping: "a_b" starts with "a_" and ends with "_b", and the length taken below
        // would wrap around.
        if (name.size() <= rule.prefix.size() + rule.suffix.size()) continue;
        if (!name.starts_with(rule.prefix) || !name.ends_with(rule.suffix)) continue;
        // For the prefix "zb/wuqi_" and no suffix, "zb/wuqi_7" leaves "7".
        const auto n = slot_number(name.substr(rule.prefix.size(), name.size() - rule.prefix.size() - rule.suffix.size()));
        // A number out of range does not end the search, so two rules may share a prefix and split
        // the numbers, say 1 to 10 and 11 to 20.
        if (n && *n >= rule.from && *n <= rule.to) return recipe(rule, *n);
    }
    return std::nullopt;
}

// Exact names come first, in sorted order, then each range in file order. Overlapping ranges list
// a name more than once.
std::vector<std::string> SpriteRules::names() const {
    std::vector<std::string> all;
    for (const auto& [name, rule] : exact_) all.push_back(name);
    for (const Rule& rule : numbered_)
        for (int n = rule.from; n <= rule.to; ++n) all.push_back(rule.prefix + std::to_string(n) + rule.suffix);
    return all;
}

}  // namespace pq::render
