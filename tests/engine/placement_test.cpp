/*
 * Lays out lists and grids, then asks which control a point falls on. Positions are centres
 * measured from the parent's centre with y upwards, so a view 300 high has its top edge at 150.
 * arrange writes the children's positions and limits the scroll, while hit_test weighs stacking
 * order, group flags, scale and clipping to choose a node or null.
 */
#include "engine/placement.hpp"

#include <gtest/gtest.h>

#include "engine/layout.hpp"

namespace pq::engine {
namespace {

// Nodes added later to the same parent lie above earlier ones in a hit test.
Node& add(Node& parent, std::string name, Vec2 position, Vec2 size, bool button = true) {
    auto node = std::make_unique<Node>(std::move(name));
    node->position = position;
    node->size = size;
    if (button) node->button.emplace();
    return parent.add_child(std::move(node));
}

TEST(Layout, StacksVerticallyAndFillsGridRowsAndClampsTheScroll) {
    Node list("list");
    list.size = {400, 300};
    list.layout = Layout{Layout::Kind::vertical, 10, 0, {}, true, 500};
    for (int i = 0; i < 3; ++i) add(list, "row", {}, {400, 100});
    arrange(list);
    EXPECT_FLOAT_EQ(list.layout->scroll, 20.0f);  // content 320 in a view of 300
    // Top edge 150, moved up by the scroll of 20, less half a row of 100; the next row sits 100 +
    // 10 lower.
    EXPECT_FLOAT_EQ(list.child(0).position.y, 150 + 20 - 50);
    EXPECT_FLOAT_EQ(list.child(1).position.y, 150 + 20 - 160);

    Node grid("grid");
    grid.size = {330, 400};
    grid.layout = Layout{Layout::Kind::grid, 10, 0, {100, 50}, false, 0};
    for (int i = 0; i < 4; ++i) add(grid, "cell", {}, {});
    arrange(grid);  // three columns: the fourth cell opens the second row
    // Three cells and two gaps take 320 of the 330, a fourth would need 430, and the columns are
    // centred at -110, 0 and 110.
    EXPECT_FLOAT_EQ(grid.child(0).position.x, -110);
    EXPECT_FLOAT_EQ(grid.child(2).position.x, 110);
    EXPECT_FLOAT_EQ(grid.child(3).position.x, -110);
    EXPECT_FLOAT_EQ(grid.child(3).position.y, 200 - 60 - 25);
    EXPECT_EQ(grid.child(3).size, (Vec2{100, 50}));
    EXPECT_FLOAT_EQ(content_height(grid), 110);
    EXPECT_FLOAT_EQ(max_scroll(grid), 0);
}

TEST(HitTest, TheTopmostShownControlTakesTheClick) {
    Node root("root");
    root.size = {1080, 1920};
    // below covers x from -200 to 200 and above from 0 to 200, so 100 lies in both and -150 just
    // in below.
    Node& below = add(root, "below", {0, 0}, {400, 400});
    Node& above = add(root, "above", {100, 0}, {200, 200});
    EXPECT_EQ(hit_test(root, {100, 0}), &above);
    EXPECT_EQ(hit_test(root, {-150, 0}), &below);
    EXPECT_EQ(hit_test(root, {500, 500}), nullptr);

    above.canvas_group().opacity = 0.0f;  // hidden: clicks go through
    EXPECT_EQ(hit_test(root, {100, 0}), &below);

    above.canvas_group() = CanvasGroup{1.0f, false, true};  // shown, blocking, not interactable
    EXPECT_EQ(hit_test(root, {100, 0}), nullptr);

    above.canvas_group() = CanvasGroup{1.0f, true, false};  // not blocking: clicks pass it by
    EXPECT_EQ(hit_test(root, {100, 0}), &below);

    Node& backing = add(root, "backing", {-150, 0}, {100, 100}, false);
    backing.image = Image{"card", {}, 1.0f, false};  // drawn only
    EXPECT_EQ(hit_test(root, {-150, 0}), &below);
    backing.image->raycast_target = true;
    EXPECT_EQ(hit_test(root, {-150, 0}), &backing);
}

TEST(HitTest, ChildrenFollowTheirParentsScaleAndScrollingClipsThem) {
    Node root("root");
    root.size = {1080, 1920};
    Node& panel = add(root, "panel", {200, 0}, {400, 400}, false);
    panel.scale = {2, 2};
    Node& icon = add(panel, "icon", {50, 0}, {20, 20});
    // The panel's scale stretches the offset too: 200 + 2 * 50 = 300. At width 40 the icon reaches
    // x = 320; unscaled it would end at 310 and miss 318.
    EXPECT_EQ(place(icon).box.centre, (Vec2{300, 0}));
    EXPECT_EQ(hit_test(root, {318, 0}), &icon);  // 20 wide, scaled to 40
    EXPECT_EQ(click_receiver(&icon), &icon);

    Node& list = add(root, "list", {-300, 0}, {200, 100}, false);
    list.layout = Layout{Layout::Kind::free, 0, 0, {}, true, 0};
    Node& row = add(list, "row", {0, 80}, {200, 100});  // mostly above the list's view
    // The view spans y from -50 to 50 and the row from 30 to 130, so 40 is in both while 90 is cut
    // off by the view.
    EXPECT_EQ(hit_test(root, {-300, 40}), &row);
    EXPECT_EQ(hit_test(root, {-300, 90}), nullptr);
}

TEST(HitTest, TemplatesAreNeitherDrawnNorHit) {
    Node root("root");
    root.size = {1080, 1920};
    auto pattern = std::make_unique<Node>("pattern");
    pattern->size = {100, 100};
    pattern->button.emplace();
    pattern->mark_template();
    root.add_child(std::move(pattern));
    int drawn = 0;
    for_each_visible(root, [&](const Placement&) { ++drawn; });
    EXPECT_EQ(drawn, 1);  // the root alone
    EXPECT_EQ(hit_test(root, {0, 0}), nullptr);
}

}  // namespace
}  // namespace pq::engine
