/*
 * Writes scene JSON into a temporary folder, loads it with SceneLoader and checks the finished
 * tree or the error text. Several files can make one scene: their nodes share the numbered control
 * arrays, where an index may be neither used twice nor skipped. Behaviours come from the factory
 * by name and tick on the fixture's clock. A refused scene ends in a SceneError whose message
 * gives the file and, for a fault in a node, the node's path and the reason.
 */
#include "engine/scene_loader.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "counting_behaviour.hpp"
#include "support/temp_folder.hpp"

namespace pq::engine {
namespace {

using test::CountingBehaviour;
using test::TempFolder;

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        factory.add("counter", [](const nlohmann::json& params) -> std::unique_ptr<Behaviour> {
            // Refusing parameters lets the BadBehaviourParameters case check that the reason
            // thrown here reaches the SceneError together with the behaviour's name.
            if (!params.empty()) throw std::invalid_argument("takes no parameters");
            return std::make_unique<CountingBehaviour>();
        });
    }

    // Files are named by their position, part0.json, part1.json and so on, and loaded in that
    // order; the refusal cases rely on these names. The scene's behaviours run on the fixture's
    // clock, so keep the scene local to the test.
    std::unique_ptr<Scene> load(const std::vector<std::string>& files) {
        std::vector<std::filesystem::path> paths;
        for (std::size_t i = 0; i < files.size(); ++i)
            paths.push_back(folder.write("part" + std::to_string(i) + ".json", files[i]));
        return SceneLoader(folder.path(), factory).load_files("test", paths, clock);
    }

    TempFolder folder;
    BehaviourFactory factory;
    Clock clock;
};

TEST_F(SceneLoaderTest, BuildsTheTreeItsComponentsAndTheArraysAcrossFiles) {
    auto scene = load({
        R"({"nodes": [{"name": "panel", "arry_button": 0, "button": {}, "hidden": true, "pos": [10, -20],
            "size": [300, 200], "image": {"sprite": "bg", "color": "#FF000080", "fill": 0.5},
            "children": [{"name": "caption", "arry_text": 0, "text": {"text": "登录", "color": [0, 1, 0], "size": 40}},
                         {"name": "name", "InputField": 0, "input": {"readonly": true, "placeholder": "账号"}},
                         {"name": "sound", "arry_toggle": 0, "toggle": {"on": true}},
                         {"name": "fighter", "animator": {"set": "js1", "zt": 2}, "behaviours": {"counter": {}}}]}]})",
        R"({"nodes": [{"name": "list", "fuqinC_sz": 0, "layout": {"kind": "grid", "cell": [100, 50], "scroll": true}},
                      {"name": "more", "arry_button": 1, "button": {}}]})",
    });
    Node& panel = scene->at({ControlArray::arry_button, 0});
    EXPECT_EQ(panel.name, "panel");
    EXPECT_EQ(panel.position, (Vec2{10, -20}));
    ASSERT_TRUE(panel.group);
    // The hidden key has become a group with opacity 0 that is not interactable, though the node
    // names no group.
    EXPECT_EQ(panel.group->opacity, 0.0f);
    EXPECT_FALSE(panel.group->interactable);
    // Hex 80 is 128, so the alpha is 128 / 255, about 0.502.
    EXPECT_EQ(panel.image->color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(panel.image->fill_amount, 0.5f);
    EXPECT_EQ(scene->at({ControlArray::arry_text, 0}).text->text, "登录");
    EXPECT_TRUE(scene->at({ControlArray::InputField, 0}).input->read_only);
    EXPECT_TRUE(scene->at({ControlArray::arry_toggle, 0}).toggle->is_on());
    EXPECT_EQ(scene->at({ControlArray::fuqinC_sz, 0}).layout->kind, Layout::Kind::grid);
    // Index 0 comes from the first file and 1 from the second. find answers an index past the end
    // with null, while at throws MissingControl.
    EXPECT_EQ(scene->array(ControlArray::arry_button).size(), 2u);
    EXPECT_EQ(scene->find({ControlArray::arry_button, 2}), nullptr);
    EXPECT_THROW(scene->at({ControlArray::arry_image, 0}), MissingControl);

    Node* fighter = scene->find_node("fighter");
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->animator->zt, 2);
    auto* counter = fighter->behaviour<CountingBehaviour>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->attached_to, fighter);
    clock.step_fixed(3);
    EXPECT_EQ(counter->ticks, 3);
}

struct Refusal {
    const char* label;
    std::vector<std::string> files;
    std::vector<std::string> message_has;  // besides the file at fault, always checked
    // Position in files of the one the message must name. When an index is used twice it is the
    // later file, so that case sets 1.
    std::size_t file_at_fault = 0;
};

// Cases print as their label, so test names stay short and the same from run to run.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.label; }

// TestWithParam would bring in ::testing::Test a second time beside the fixture, so just the
// parameter interface is added.
class SceneLoaderRefusal : public SceneLoaderTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SceneLoaderRefusal, NamesTheFileTheNodeAndTheReason) {
    const Refusal& c = GetParam();
    try {
        load(c.files);
        // Reached when nothing was thrown. An exception other than SceneError is not caught below,
        // and GoogleTest reports it as a failure.
        FAIL() << "loaded a bad scene";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("part" + std::to_string(c.file_at_fault) + ".json"), std::string::npos) << message;
        // The pieces are looked up separately, so the wording around them may change without
        // breaking a case.
        for (const auto& piece : c.message_has) EXPECT_NE(message.find(piece), std::string::npos) << message;
    }
}

// Node paths are built from names, or from # and the position counted from 0, so the unnamed
// second child of a is /a/#1. 1e39 is a valid double but beyond a float's 3.4e38, so the loader
// refuses it as out of range, while 1e999 is beyond a double and already fails in parsing.
// 18446744073709551615 is 2^64 - 1, which would become -1 if read as a signed number.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SceneLoaderRefusal,
    ::testing::Values(
        Refusal{"NotJson", {R"({"nodes": [)"}, {"not valid JSON"}},
        Refusal{"NoNodes", {R"({"panels": []})"}, {R"({ "nodes": [ ... ] })"}},
        Refusal{"UnknownNodeKey", {R"({"nodes": [{"name": "a", "children": [{"name": "b", "colour": 1}]}]})"},
                {"/a/b", "unknown key \"colour\""}},
        Refusal{"UnknownComponentKey", {R"({"nodes": [{"name": "a", "image": {"sprit": "x"}}]})"},
                {"/a", "unknown key \"sprit\" in image"}},
        Refusal{"UnnamedNodeByPosition", {R"({"nodes": [{"name": "a", "children": [{}, {"pos": "up"}]}]})"},
                {"/a/#1", "pos must be [x, y]"}},
        Refusal{"NameNotText", {R"({"nodes": [{"name": 7}]})"}, {"/#0", "name must be a text"}},
        Refusal{"BadColour", {R"({"nodes": [{"name": "a", "text": {"color": "#12345"}}]})"}, {"/a", "text color"}},
        Refusal{"OpacityOutOfRange", {R"({"nodes": [{"name": "a", "group": {"opacity": 1.5}}]})"},
                {"/a", "between 0 and 1"}},
        Refusal{"UnknownBehaviour", {R"({"nodes": [{"name": "a", "behaviours": {"fade": {}}}]})"},
                {"/a", "unknown behaviour \"fade\""}},
        Refusal{"BadBehaviourParameters", {R"({"nodes": [{"name": "a", "behaviours": {"counter": {"x": 1}}}]})"},
                {"/a", "behaviour \"counter\": takes no parameters"}},
        Refusal{"TagWithoutItsComponent", {R"({"nodes": [{"name": "a", "arry_image": 0, "text": {}}]})"},
                {"/a", "arry_image 0 needs an image"}},
        Refusal{"NegativeIndex", {R"({"nodes": [{"name": "a", "arry_button": -1, "button": {}}]})"},
                {"/a", "arry_button must be a whole number from 0"}},
        Refusal{"HugeIndex", {R"({"nodes": [{"name": "a", "arry_button": 18446744073709551615, "button": {}}]})"},
                {"/a", "arry_button must be a whole number from 0 to 100000"}},
        Refusal{"FontSizeZero", {R"({"nodes": [{"name": "a", "text": {"size": 0}}]})"},
                {"/a", "text size must be a whole number from 1"}},
        Refusal{"NumberBeyondAFloat", {R"({"nodes": [{"name": "a", "pos": [1e39, 0]}]})"}, {"/a", "pos is out of range"}},
        Refusal{"NumberBeyondADouble", {R"({"nodes": [{"name": "a", "pos": [1e999, 0]}]})"}, {"not valid JSON"}},
        Refusal{"NestedTooDeep", {R"({"nodes": [)" + [] {
                    std::string deep;
                    // 70 children arrays around an empty node pass the limit of 64. The second
                    // loop closes each of them, so the JSON is valid and the depth is its one
                    // fault.
                    for (int i = 0; i < 70; ++i) deep += R"({"children": [)";
                    deep += "{}";
                    for (int i = 0; i < 70; ++i) deep += "]}";
                    return deep;
                }() + "]}"},
                {"nested deeper than 64"}},
        Refusal{"IndexUsedTwiceAcrossFiles",
                {R"({"nodes": [{"name": "a", "arry_button": 0, "button": {}}]})",
                 R"({"nodes": [{"name": "b", "arry_button": 0, "button": {}}]})"},
                {"/b", "arry_button 0 is already used by", "part0.json: /a"},
                1},
        Refusal{"GapInAnArray",
                {R"({"nodes": [{"name": "a", "arry_button2": 0, "button": {}}, {"name": "c", "arry_button2": 2, "button": {}}]})"},
                {"/c", "arry_button2 jumps from 0 to 2; entry 1 is missing"}},
        Refusal{"ArrayNotStartingAtZero", {R"({"nodes": [{"name": "a", "fuqinC_sz": 1}]})"},
                {"/a", "fuqinC_sz jumps from the start to 1; entry 0 is missing"}}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(SceneLoaderTest, ManifestNamesTheFilesAndAMissingOneIsReported) {
    folder.write("a.json", R"({"nodes": [{"name": "first"}]})");
    // The scene name game selects game.scene.json, and the entries in files are looked up in the
    // loader's folder.
    folder.write("game.scene.json", R"({"files": ["a.json", "missing.json"]})");
    try {
        SceneLoader(folder.path(), factory).load("game", clock);
        FAIL() << "loaded a scene with a missing file";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.json: cannot be read"), std::string::npos) << e.what();
    }
    folder.write("game.scene.json", R"({"files": ["a.json"]})");
    // The scene is a temporary that lives to the end of this statement, so the node may be
    // compared here but not kept.
    EXPECT_NE(SceneLoader(folder.path(), factory).load("game", clock)->find_node("first"), nullptr);
}

TEST_F(SceneLoaderTest, TemplatesAreKeptButTheirBehavioursDoNotRun) {
    auto scene = load({R"({"nodes": [{"name": "row", "arry_text": 0, "template": true, "text": {},
                                      "behaviours": {"counter": {}}}]})"});
    // A template still takes its place in the control array, so at finds it, while two steps of
    // the clock leave its behaviour at 0 ticks.
    Node& row = scene->at({ControlArray::arry_text, 0});
    EXPECT_TRUE(row.is_template());
    clock.step_fixed(2);
    EXPECT_EQ(row.behaviour<CountingBehaviour>()->ticks, 0);
}

}  // namespace
}  // namespace pq::engine
