/*
 * Checks the helpers that show and hide nodes and those that mark one entry of a row as chosen,
 * using small nodes built in memory instead of a scene. Visibility is read from a node's canvas
 * group, and highlighting from the colours of its first image and first label. The row tests run
 * the painting helper and the showing helper over the same cases, so both must agree on which
 * index is chosen.
 */
#include "ui/visibility.hpp"

#include <gtest/gtest.h>

#include "ui/highlight.hpp"

namespace pq::ui {
namespace {

using engine::CanvasGroup;
using engine::Node;

TEST(Visibility, EveryKindShowsAndHidesThroughTheSameThreeProperties) {
    using Operation = void (*)(Node&, int);
    for (Operation op : {&Xianshi_dis, &Xianshi_image_dis, &Xianshi_text_dis, &Xianshi_input_dis}) {
        Node node("control");  // no group yet: one is made
        // The ASSERT below stops the test if no group was made, because the later lines read
        // through it.
        op(node, 0);
        ASSERT_TRUE(node.group);
        EXPECT_EQ(node.group->opacity, 0.0f);
        EXPECT_FALSE(node.group->interactable);
        EXPECT_FALSE(node.group->blocks_input);
        EXPECT_FALSE(is_shown(node));
        op(node, 0);  // again: same state
        EXPECT_EQ(node.group->opacity, 0.0f);

        node.group = CanvasGroup{0.4f, false, true};  // half-way states are always replaced whole
        // Any non-zero value shows, not just 1: from opacity 0.4 and not interactable, 7 gives
        // opacity 1 with both flags true.
        op(node, 7);
        EXPECT_EQ(node.group->opacity, 1.0f);
        EXPECT_TRUE(node.group->interactable);
        EXPECT_TRUE(node.group->blocks_input);
        EXPECT_TRUE(is_shown(node));
    }
}

// The button's own image is image_in(0), the caption is text_in(0) and the "second" child is
// image_in(1), which lets a test see whether painting spreads too far.
std::vector<std::unique_ptr<Node>> row_of(int n) {
    std::vector<std::unique_ptr<Node>> row;
    for (int i = 0; i < n; ++i) {
        auto button = std::make_unique<Node>("button");
        button->image.emplace();
        button->add_child(std::make_unique<Node>("caption")).text.emplace();
        button->add_child(std::make_unique<Node>("second")).image.emplace();  // untouched
        row.push_back(std::move(button));
    }
    return row;
}

// The pointers only borrow the nodes, so the row they come from must outlive them.
std::vector<Node*> pointers(const std::vector<std::unique_ptr<Node>>& nodes) {
    std::vector<Node*> out;
    for (const auto& n : nodes) out.push_back(n.get());
    return out;
}

TEST(Highlight, PaintsTheFirstImageAndTheFirstLabel) {
    auto row = row_of(1);
    Node& button = *row[0];
    const engine::Color untouched = button.image_in(1)->color;
    heibai(button, false);
    EXPECT_EQ(button.image_in(0)->color, engine::Color::grey(0.2627451f));
    EXPECT_EQ(button.text_in(0)->color, engine::Color::grey(0.90588236f));
    heibai(button, true);
    EXPECT_EQ(button.image_in(0)->color, engine::Color::grey(0.9137255f));
    EXPECT_EQ(button.text_in(0)->color, engine::Color::grey(0.43529412f));
    EXPECT_EQ(button.image_in(1)->color, untouched);
    EXPECT_EQ(button.image_in(0)->color.a, 1.0f);
}

TEST(Highlight, ARowHasExactlyTheChosenEntryOrNoneForMinusOneAndPastTheEnd) {
    struct Case {
        int sz;
        int chosen;  // -1: none
    };
    // In a row of three the valid indexes are 0 to 2, so 3 is the first one past the end. It must
    // leave every entry unchosen, just as -1 and 100 do.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-1, -1}, Case{3, -1}, Case{100, -1}}) {
        auto buttons = row_of(3);
        heibai_sz(pointers(buttons), c.sz);
        auto images = row_of(3);
        heibai_image_sz(pointers(images), c.sz);
        for (int i = 0; i < 3; ++i) {
            const bool chosen = i == c.chosen;
            EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->image_in(0)->color,
                      chosen ? chosen_background : not_chosen_background)
                << "sz " << c.sz << " entry " << i;
            EXPECT_EQ(is_shown(*images[static_cast<std::size_t>(i)]), chosen) << "sz " << c.sz << " entry " << i;
        }
    }
    heibai_sz({}, 0);  // an empty row: nothing to paint, nothing to fail
    heibai_image_sz({}, -1);
}

}  // namespace
}  // namespace pq::ui
