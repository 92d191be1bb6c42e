/*
 * Checks the game screen's scene against what the code expects of it: array sizes, label and image
 * positions, captions, stacking order, row templates and geometry. Every test loads the scene
 * through its own fixture, then reads nodes by control id, and some clone templates or show single
 * panels to see the result. Declared controls go through engine::check_controls, which returns
 * failure texts that are reported one by one, so a single run lists them all. Tests that read
 * boxes lay the scene out with engine::arrange first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ids.hpp"
#include "battle/ids.hpp"
#include "chest/ids.hpp"
#include "economy/ids.hpp"
#include "engine/control_id.hpp"
#include "engine/layout.hpp"
#include "engine/placement.hpp"
#include "heroes/ids.hpp"
#include "heroes/relic_ids.hpp"
#include "scene_fixture.hpp"

namespace pq::app {
namespace {

using engine::Control;
using engine::ControlArray;
using engine::ControlId;
using engine::Layout;
using engine::Node;

class GameScene : public ::testing::Test {
protected:
    test_support::SceneFixture fixture{"zhuye"};
    // Refers into `fixture`, so it must stay declared after it.
    engine::Scene& scene = fixture.scene();
};

// A node without a group counts as shown. With a group, all three fields must agree, so a half-set
// group (opacity 1 but not interactable, say) is neither shown nor hidden, and tests that care
// check both.
bool shown(const Node& node) {
    return !node.group || (node.group->opacity == 1.0f && node.group->interactable && node.group->blocks_input);
}

// Needs a group: without one, nothing could hide the node by itself.
bool hidden(const Node& node) {
    return node.group && node.group->opacity == 0.0f && !node.group->interactable && !node.group->blocks_input;
}

// The panel of the canvas that holds `node`.
std::size_t panel_index(engine::Scene& scene, const Node& node) {
    // Climbs until the parent is the root, so `n` ends as the direct child of the root that holds
    // `node`. The node must lie below the root; the root itself has no parent to stop at.
    const Node* n = &node;
    while (n->parent() != &scene.root()) n = n->parent();
    const auto& panels = scene.root().children();
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i].get() == n) return i;
    // One past the last panel, which would compare as above everything; a node of this scene is
    // found before this.
    return panels.size();
}

// The numbers are sizes, not indices: 116 entries means the highest index is 115. The scene may
// hold more than the code uses, hence the comparison by at least.
TEST_F(GameScene, EveryArrayRunsToItsHighestEntry) {
    const struct {
        ControlArray array;
        std::size_t entries;
    } expected[] = {
        {ControlArray::arry_button, 116}, {ControlArray::arry_button2, 102}, {ControlArray::arry_button3, 63},
        {ControlArray::arry_button4, 21}, {ControlArray::arry_image, 40},    {ControlArray::arry_text, 121},
        {ControlArray::InputField, 27},   {ControlArray::arry_toggle, 3},    {ControlArray::fuqinC_sz, 27},
    };
    for (const auto& [array, entries] : expected) {
        // The loader refuses gaps, so the size alone tells the array is complete.
        EXPECT_GE(scene.array(array).size(), entries) << engine::to_string(array);
    }
}

TEST_F(GameScene, DeclaredControlsHaveWhatTheCodeReads) {
    for (const std::string& failure : engine::check_controls(scene, all_app_controls)) ADD_FAILURE() << failure;
    for (const std::string& failure : engine::check_controls(scene, ui::ids::all)) ADD_FAILURE() << failure;
    for (const std::string& failure : engine::check_controls(scene, heroes::all_heroes_controls)) ADD_FAILURE() << failure;
    for (const std::string& failure : engine::check_controls(scene, economy::all_economy_controls))
        ADD_FAILURE() << failure;
    for (const std::string& failure : engine::check_controls(scene, heroes::all_relic_controls)) ADD_FAILURE() << failure;
    for (const std::string& failure : engine::check_controls(scene, chest::all_chest_controls)) ADD_FAILURE() << failure;
    for (const std::string& failure : engine::check_controls(scene, battle::all_battle_controls)) ADD_FAILURE() << failure;
}

TEST_F(GameScene, StartsSignedOutWithTheConsentDialogOnTop) {
    EXPECT_TRUE(shown(scene.at(sign_in_panel)));
    EXPECT_TRUE(hidden(scene.at(game_panel)));
    EXPECT_TRUE(shown(scene.at(consent_dialog)));
    // A later child of the root lies on top of an earlier one, so a greater panel index means
    // nearer to the player.
    EXPECT_GT(panel_index(scene, scene.at(consent_dialog)), panel_index(scene, scene.at(sign_in_panel)));
    // Everything of the game screen lies under the sign-in panel, so signing out covers it.
    for (const ControlId* panel : {&equipment_screen, &settings_panel, &guide_panel, &chest_comparison_panel}) {
        EXPECT_LT(panel_index(scene, scene.at(*panel)), panel_index(scene, scene.at(sign_in_panel))) << panel->name;
    }
}

TEST_F(GameScene, NoticesRiseAboveThePanelsAndTheOverlayCoversEverything) {
    Node* overlay = scene.find_node(exception_overlay_name);
    ASSERT_NE(overlay, nullptr);
    // Being the root's last child is what puts the overlay over every other panel; a panel
    // appended after it would cover it.
    EXPECT_EQ(overlay, scene.root().children().back().get());
    EXPECT_TRUE(hidden(*overlay));
    EXPECT_TRUE(overlay->button);
    ASSERT_NE(overlay->text_in(0), nullptr);
    EXPECT_EQ(overlay->text_in(0)->text, "") << "label 0 is the trace";
    Node* close = overlay->find(exception_overlay_close_name);
    ASSERT_TRUE(close && close->button) << "the overlay has its close button";
    // Compares pointers, not captions: the overlay's label 1 must be the very same object as the
    // close button's label 0. Equal text on two different labels would not pass.
    EXPECT_EQ(overlay->text_in(1), close->text_in(0)) << "its caption comes after the trace";

    Node& notices = scene.at({ControlArray::fuqinC_sz, 0});
    EXPECT_GT(panel_index(scene, notices), panel_index(scene, scene.at(consent_dialog)));
    // A missing layout stops the test here, because the next line dereferences it.
    ASSERT_TRUE(notices.layout);
    EXPECT_EQ(notices.layout->kind, Layout::Kind::free) << "notices place themselves";

    Node& notice = scene.at({ControlArray::arry_text, 0});
    // Notices::text_dis_f writes its message to label 1 and silently skips an entry that lacks it,
    // so a change in the scene would show up only as a notice with the wrong text.
    EXPECT_NE(notice.text_in(1), nullptr) << "label 1 is the message";
    EXPECT_EQ(notice.behaviours().size(), 1u);
    // The template itself never shows or runs; its copies start shown, where it stands.
    EXPECT_TRUE(notice.is_template());
    // A new copy is not shown or moved by Notices::text_dis_f; it keeps the template's state. The
    // template must therefore not be hidden itself and must stand at NoticeTimeline::start, which
    // is (0, 80).
    EXPECT_FALSE(hidden(notice));
    EXPECT_EQ(notice.position, (pq::engine::Vec2{0, 80}));
}

// Controls of the feature screens whose labels and images the code counts depth-first. The
// features declare them again with their own screens; here the scene's side is checked.
TEST_F(GameScene, FeatureScreensHaveTheChildrenTheCodeCounts) {
    using enum ControlArray;
    // Each entry gives a name for failure messages, the control, and the parts the code reads in
    // it. Adding a label or image in the middle of such a control shifts the positions of those
    // after it.
    const ControlId screens[] = {
        {"attribute sheet", {arry_image, 6}, {.texts = 19}},
        {"equipment statistics", {arry_image, 12}, {.texts = 15}},
        {"listing statistics", {arry_image, 17}, {.texts = 8}},
        {"chest progress", {arry_image, 27}, {.texts = 1, .images = 2}},
        {"drop rates", {arry_image, 28}, {.texts = 16}},
        {"sword picture", {arry_image, 35}, {.texts = 1}},
        {"star-up hero", {arry_image, 36}, {.texts = 2, .images = 3}},
        {"hero detail", {arry_image, 37}, {.texts = 2, .images = 3}},
        {"first material", {arry_button4, 1}, {.texts = 2, .images = 3}},
        {"second material", {arry_button4, 2}, {.texts = 2, .images = 3}},
        {"worn treasure", {arry_text, 83}, {.texts = 12}},
        {"new treasure", {arry_text, 84}, {.texts = 12}},
        {"treasure detail", {arry_text, 85}, {.texts = 11}},
        {"artifact recipe", {arry_text, 43}, {.texts = 4}},
        {"expedition effects", {fuqinC_sz, 25}, {.texts = 15, .images = 15}},
        {"ranking rows", {fuqinC_sz, 26}, {.texts = 2}},
        {"buy or withdraw", {arry_button, 63}, {.texts = 1}},
    };
    // Holds pointers into `screens`, which must outlive the check.
    std::vector<const ControlId*> declared;
    for (const ControlId& screen : screens) declared.push_back(&screen);
    for (const std::string& failure : engine::check_controls(scene, declared)) ADD_FAILURE() << failure;
    // Five consecutive entries per kind: slots are arry_button 73 to 77, elements arry_button 108
    // to 112, swords arry_image 30 to 34.
    for (int s = 0; s < 5; ++s) {
        const ControlId slot{"equipment slot", {arry_button, 73 + s}, {.texts = 3, .images = 3}};
        const ControlId element{"element", {arry_button, 108 + s}, {.texts = 1}};
        const ControlId sword{"sword", {arry_image, 30 + s}, {.texts = 2, .buttons = 1}};
        // Points at this pass's locals, so the check has to run before the pass ends.
        const ControlId* row[] = {&slot, &element, &sword};
        for (const std::string& failure : engine::check_controls(scene, row)) ADD_FAILURE() << failure;
    }
}

// Where a screen's captions are fixed, each one sits at the label index the code writes.
TEST_F(GameScene, CaptionsSitAtTheLabelsTheCodeWrites) {
    using enum ControlArray;
    // The position in `labels` is the label index. For {"", "X0"}, label 0 is skipped and label 1
    // must read X0.
    const struct {
        Control control;
        std::vector<std::string> labels;  // from label 0; an empty entry is not checked
    } screens[] = {
        {{arry_image, 6},
         {"", "等级:", "生命:", "攻击:", "防御:", "法伤:", "暴击:", "爆伤:", "力量:", "身法:", "智慧:", "速度:", "", "经验:",
          "点击切换", "分裂:", "法列:", "毒素:", "流血:"}},
        {{arry_image, 12},
         {"", "", "", "", "血量:+", "", "攻击:+", "", "法伤:+", "", "防御:+", "", "速度:+", "", "变异:"}},
        {{arry_image, 17}, {"", "血量:+", "攻击:+", "法伤:+", "防御:+", "速度:+", "变异:", "价格:"}},
        {hero_row_template, {"", "", "", "升星", "上阵"}},
        {{arry_button2, 34}, {"", "X0"}},
    };
    for (const auto& [control, labels] : screens) {
        Node& node = scene.at(control);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i].empty()) continue;
            const engine::Text* text = node.text_in(i);
            // Ends the whole test on a missing label, since the next line dereferences the
            // pointer.
            ASSERT_NE(text, nullptr) << engine::to_string(control) << " label " << i;
            EXPECT_EQ(text->text, labels[i]) << engine::to_string(control) << " label " << i;
        }
    }
    // The hero row's second and third buttons carry the star-up and line-up captions.
    Node& row = scene.at(hero_row_template);
    // Pointer comparison again: button 1's first label is the row's label 3, and button 2's is
    // label 4. This ties the two ways of counting together, so moving a button within the row
    // fails here even if the captions still read the same.
    EXPECT_EQ(row.button_node_in(1)->text_in(0), row.text_in(3));
    EXPECT_EQ(row.button_node_in(2)->text_in(0), row.text_in(4));
}

TEST_F(GameScene, MenuBarStartsInItsRestingLook) {
    const struct {
        const ControlId* button;
        const char* icon;
        const char* caption;
    } entries[] = {
        {&backpack_menu_button, "beibao", "背包"}, {&dungeon_menu_button, "fuben", "副本"},
        {&skins_menu_button, "pifu", "皮肤"},      {&artifacts_menu_button, "shenqi", "神器"},
        {&heroes_menu_button, "juese", "角色"},
    };
    for (const auto& [button, icon, caption] : entries) {
        Node& node = scene.at(*button);
        // Image 0 is the button's background and image 1 its icon, so swapping them in the scene
        // would fail both lines.
        EXPECT_EQ(node.image_in(0)->sprite, "down") << button->name;
        EXPECT_EQ(node.image_in(1)->sprite, icon) << button->name;
        EXPECT_EQ(node.text_in(0)->text, caption) << button->name;
    }
}

// A template, the container its copies go into and how many rows it gets.
struct Rows {
    // Held by value, because all_rows() fills it from local ids that are gone once it returns.
    ControlId template_id;
    Control container;
    Layout::Kind layout;
    int copies;
    bool copies_start_shown;  // false where the code shows each row it fills
};

// One entry per pairing of template and container. A template may feed several containers, as
// log_row_template does, and a container may take several templates, as battle_slots does for
// eight fighters or one boss.
std::vector<Rows> all_rows() {
    using enum ControlArray;
    const auto free = Layout::Kind::free;
    const auto list = Layout::Kind::vertical;
    const auto grid = Layout::Kind::grid;
    // Templates that replies copy; their features declare them too, the scene is checked here.
    const ControlId equipment_row{"equipment_row", {arry_button, 51}, {.texts = 4, .images = 3}};
    const ControlId fruit_row{"fruit_row", {arry_button, 19}, {.texts = 3}};
    const ControlId mail_row{"mail_row", {arry_image, 7}, {.texts = 1}};
    const ControlId room_row{"room_row", {arry_image, 2}, {.texts = 1, .buttons = 1}};
    const ControlId city_button{"city_button", {arry_button2, 14}, {.texts = 1}};
    const ControlId devour_row{"devour_row", {arry_image, 23}, {.texts = 1, .buttons = 1}};
    const ControlId discard_row{"discard_row", {arry_image, 24}, {.texts = 1, .buttons = 1}};
    // Start-up's row counts; lists that replies rebuild get a long reply's worth.
    return {
        {tier_button_template, room_tier_rows, grid, 20, true},
        {tier_button_template, market_level_rows, grid, 13, true},
        {field_button_template, field_rows, grid, 80, true},
        {log_row_template, log_rows, list, 15, true},
        {log_row_template, log_copy_rows, list, 15, true},
        {item_row_template, backpack_rows, grid, 32, true},
        {item_row_template, market_item_rows, grid, 32, true},
        {artifact_template, artifact_rows, grid, 39, true},
        {mine_slot_template, mine_rows, grid, 20, true},
        {treasure_template, treasure_rows, free, 8, true},
        {skin_slot_template, skin_rows, grid, 20, true},
        {hero_row_template, hero_rows, list, 40, false},
        {star_candidate_template, star_candidate_rows, grid, 40, false},
        {battle_slot_template, battle_slots, free, 8, false},
        {boss_slot_template, battle_slots, free, 1, false},
        {equipment_row, {fuqinC_sz, 5}, grid, 40, true},
        {equipment_row, {fuqinC_sz, 6}, grid, 40, true},
        {fruit_row, {fuqinC_sz, 2}, list, 40, true},
        {mail_row, {fuqinC_sz, 3}, list, 40, true},
        {room_row, {fuqinC_sz, 1}, list, 40, true},
        {city_button, {fuqinC_sz, 12}, grid, 40, true},
        {devour_row, {fuqinC_sz, 17}, list, 40, true},
        {discard_row, {fuqinC_sz, 18}, list, 40, true},
    };
}

// For each pairing, checks the template's parts, then that it is out of sight and its container
// empty, and finally fills the container with real clones to see their starting state and whether
// they fit.
TEST_F(GameScene, TemplatesGiveTheirCopiesWhatTheRowsNeed) {
    for (const Rows& rows : all_rows()) {
        SCOPED_TRACE(std::string(rows.template_id.name) + " into " + engine::to_string(rows.container));
        const ControlId* declared[] = {&rows.template_id};
        for (const std::string& failure : engine::check_controls(scene, declared)) ADD_FAILURE() << failure;

        Node& template_node = scene.at(rows.template_id);
        Node& container = scene.at(rows.container);
        // This is the opacity after placement, not the template's own. Where copies start shown,
        // the template's own group is shown too or absent, so something other than that group has
        // to keep it out of sight.
        EXPECT_EQ(engine::place(template_node).opacity, 0.0f) << "templates stay out of sight";
        // Rows are destroyed and rebuilt, so a container holds nothing of its own.
        EXPECT_EQ(container.child_count(), 0u);
        // Checked before any copy is added, so stopping here leaves the container as it was.
        ASSERT_TRUE(container.layout);
        EXPECT_EQ(container.layout->kind, rows.layout);

        // Uses clone() and add_child as Notices does for its entries, so a copy starts with
        // whatever state the template has.
        for (int i = 0; i < rows.copies; ++i) container.add_child(template_node.clone());
        const Node& copy = container.child(0);
        // Both tests are needed: a half-set group would fail shown() and still not be hidden. With
        // copies_start_shown false, the copy must be fully hidden until the code shows it.
        EXPECT_EQ(shown(copy), rows.copies_start_shown);
        EXPECT_EQ(hidden(copy), !rows.copies_start_shown);
        // A scrolling container may hold more than its height; a fixed one has to fit the full
        // number of copies, since the surplus could not be reached.
        if (!container.layout->scrollable) {
            EXPECT_LE(engine::content_height(container), container.size.y) << "the rows do not fit";
        }
        // battle_slots comes up twice, first with eight copies and then with one, and the second
        // pass expects it empty again.
        container.destroy_children();
    }
}

// Every control that closes when its own background is tapped (a panel-sized button). Entries
// 2 and 29 of arry_button close themselves too but have no screen of their own yet.
std::vector<Control> panels_closed_by_a_tap_outside() {
    using enum ControlArray;
    const struct {
        ControlArray array;
        std::vector<int> entries;
    } panels[] = {
        {arry_button4, {0, 6, 8, 13, 16, 20}},
        {arry_button3, {0, 5, 8, 11, 13, 14, 22, 29, 44, 52}},
        {arry_button2, {3, 12, 15, 22, 23, 38, 47, 49, 57, 63, 69, 81, 83, 87, 92, 97, 100}},
        {arry_button, {24, 26, 41, 44, 54, 62, 66, 70, 78, 86, 96, 99, 106}},
    };
    // Flattens the table into single controls: {arry_button4, {0, 6}} would give arry_button4 0
    // and arry_button4 6.
    std::vector<Control> controls;
    for (const auto& [array, entries] : panels)
        for (int i : entries) controls.push_back({array, i});
    return controls;
}

// Taps each panel twice, near its top left corner and at its centre. The first tap must reach the
// panel's own button, the second must be taken by something else.
TEST_F(GameScene, PanelsCloseOnlyWhenTappedOutsideTheirContent) {
    for (Control control : panels_closed_by_a_tap_outside()) {
        SCOPED_TRACE(engine::to_string(control));
        Node& panel = scene.at(control);
        // The order matters: the panel is shown alone so that no other panel takes the tap, then
        // the scene is laid out, and only then is the box read.
        test_support::show_alone(scene, panel);
        engine::arrange(scene.root());
        const engine::Box box = engine::place(panel).box;

        // Heights grow upwards, so subtracting from the top moves into the box. With left at -300
        // and top at 500, the tap lands at (-290, 490).
        const engine::Vec2 corner{box.left() + 10.0f, box.top() - 10.0f};
        EXPECT_EQ(engine::click_receiver(engine::hit_test(scene.root(), corner)), &panel);
        Node* centre = engine::click_receiver(engine::hit_test(scene.root(), box.centre));
        // Null would mean that nothing takes a tap on the centre, which would also pass the check
        // below, so it is ruled out separately.
        EXPECT_NE(centre, nullptr);
        EXPECT_NE(centre, &panel) << "a tap on the content must not close the panel";
    }
}

// Nodes that stray out of the box of the card or screen they belong to.
void expect_inside(Node& node, const engine::Box& bounds, const std::string& bounds_name) {
    // An overhang of up to 2 units on any side passes: with the right bound at 300, a child
    // reaching 302 is accepted and one reaching 303 is not.
    constexpr float slack = 2.0f;
    for (const auto& child : node.children()) {
        const engine::Box box = engine::place(*child).box;
        const bool inside = box.left() >= bounds.left() - slack && box.right() <= bounds.right() + slack &&
                            box.bottom() >= bounds.bottom() - slack && box.top() <= bounds.top() + slack;
        // An expectation rather than an assertion, so the walk goes on and reports every stray
        // node.
        EXPECT_TRUE(inside) << child->name << " leaves " << bounds_name;
        // Rows of a scrolling list may lie outside until scrolled into view.
        if (!(child->layout && child->layout->scrollable)) {
            // The card itself was just measured against the outer bounds; from here down, its own
            // box becomes the bound. Other nodes pass the current bounds on, so a nested group may
            // be smaller than what it holds as long as that stays within the card or screen.
            if (child->name == "card") expect_inside(*child, box, "its card");
            else expect_inside(*child, bounds, bounds_name);
        }
    }
}

// Visibility is not looked at, so panels that start hidden are measured as well.
TEST_F(GameScene, ContentStaysOnScreenAndInsideItsCard) {
    engine::arrange(scene.root());
    expect_inside(scene.root(), engine::place(scene.root()).box, "the screen");
}

TEST_F(GameScene, BarScreensLeaveTheMenuBarFree) {
    engine::arrange(scene.root());
    // The top edge of the backpack button stands for the whole bar, so this relies on no other bar
    // button being taller.
    const float bar_top = engine::place(scene.at(backpack_menu_button)).box.top();
    for (const ControlId* screen :
         {&items_screen, &equipment_screen, &challenge_screen, &skins_screen, &artifacts_screen, &heroes_screen}) {
        // Touching the bar is allowed, overlapping it is not; unlike expect_inside, there is no
        // slack.
        EXPECT_GE(engine::place(scene.at(*screen)).box.bottom(), bar_top) << screen->name;
    }
}

}  // namespace
}  // namespace pq::app
