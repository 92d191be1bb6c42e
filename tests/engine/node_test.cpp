/*
 * Builds small node trees by hand and checks lookups, inherited group settings, cloning and the
 * button and toggle actions. Trees grow through add_child, which takes the node over and returns a
 * reference the tests go on using. The clone tests put a CountingBehaviour on the nodes and step a
 * Clock, so its tick count shows whether a copy, an original or a template is running. A node's
 * behaviours start ticking once it belongs to a tree with a clock, unless the node is marked as a
 * template.
 */
#include "engine/node.hpp"

#include <gtest/gtest.h>

#include "counting_behaviour.hpp"
#include "engine/clock.hpp"

namespace pq::engine {
namespace {

using test::CountingBehaviour;

// The text component is optional on a node and has to be created before its string can be set.
std::unique_ptr<Node> labelled(std::string name, std::string label) {
    auto node = std::make_unique<Node>(std::move(name));
    node->text.emplace();
    node->text->text = std::move(label);
    return node;
}

TEST(NodeLookups, CountDepthFirstWithTheNodesOwnComponentFirst) {
    Node row("row");
    row.text.emplace();
    row.text->text = "own";
    Node& left = row.add_child(labelled("left", "left"));
    left.add_child(labelled("left.inner", "left.inner"));
    row.add_child(labelled("right", "right"));

    std::vector<std::string> order;
    // text_in returns null past the last text, which ends the loop.
    for (std::size_t k = 0; Text* t = row.text_in(k); ++k) order.push_back(t->text);
    EXPECT_EQ(order, (std::vector<std::string>{"own", "left", "left.inner", "right"}));
    EXPECT_EQ(row.text_in(4), nullptr);
    // Counting starts at the node that is asked: for left, 0 is its own text and 1 is that of
    // left.inner.
    EXPECT_EQ(left.text_in(1)->text, "left.inner");
    EXPECT_EQ(row.find("left.inner"), left.find("left.inner"));
    EXPECT_EQ(row.find("nobody"), nullptr);

    // The node of the k-th image, so one picture of a control can be shown or hidden.
    left.image.emplace();
    row.find("right")->image.emplace();
    EXPECT_EQ(row.image_node_in(0), &left);
    EXPECT_EQ(row.image_node_in(1), row.find("right"));
    EXPECT_EQ(row.image_node_in(2), nullptr);
}

TEST(NodeGroups, OpacityMultipliesAndFlagsAndDownTheTree) {
    Node root("root");
    root.canvas_group().opacity = 0.5f;
    Node& panel = root.add_child(std::make_unique<Node>("panel"));
    Node& plain = panel.add_child(std::make_unique<Node>("plain"));  // no group of its own
    Node& faded = plain.add_child(std::make_unique<Node>("faded"));
    faded.canvas_group().opacity = 0.5f;

    // 0.5 from the root times 0.5 of its own gives 0.25; panel and plain have no group yet and
    // count as 1.
    EXPECT_FLOAT_EQ(faded.effective_opacity(), 0.25f);
    EXPECT_TRUE(faded.effective_interactable());
    EXPECT_TRUE(faded.effective_blocks_input());

    panel.canvas_group().interactable = false;
    EXPECT_FALSE(faded.effective_interactable());
    EXPECT_TRUE(faded.effective_blocks_input());
    // The flags work downwards only, so switching the panel off leaves its parent as it was.
    EXPECT_TRUE(root.effective_interactable());

    root.canvas_group().blocks_input = false;
    EXPECT_FALSE(faded.effective_blocks_input());
    faded.canvas_group().interactable = true;  // a child cannot undo what a parent switched off
    EXPECT_FALSE(faded.effective_interactable());
}

TEST(NodeClone, CopiesComponentsAndStateButNoActionsAndRebindsBehaviours) {
    Clock clock;
    Node container("container");
    // The clock is set before the row is added, so the row's behaviour ticks from then on and the
    // original stands at 2 when it is cloned.
    container.set_clock(&clock);

    auto made = std::make_unique<Node>("row");
    made->position = {3, 4};
    // An opacity of 0 shows that the value itself is copied, since a fresh group would not be
    // invisible.
    made->canvas_group().opacity = 0.0f;
    made->image.emplace().sprite = "zb/1";
    made->button.emplace();
    made->toggle.emplace();
    made->toggle->set_on_silently(true);
    made->add_behaviour(std::make_unique<CountingBehaviour>());
    made->add_child(labelled("caption", "剑"));
    Node& original = container.add_child(std::move(made));

    int clicks = 0, changes = 0;
    original.button->add_listener([&] { ++clicks; });
    original.toggle->add_listener([&](bool) { ++changes; });
    clock.step_fixed(2);

    // clone returns a tree without a parent; adding it to the container is what puts its
    // behaviours on the clock.
    Node& copy = container.add_child(original.clone());
    EXPECT_EQ(copy.position, original.position);
    EXPECT_EQ(copy.group->opacity, 0.0f);
    EXPECT_EQ(copy.image->sprite, "zb/1");
    EXPECT_TRUE(copy.toggle->is_on());
    EXPECT_EQ(copy.text_in(0)->text, "剑");
    EXPECT_NE(copy.text_in(0), original.text_in(0));  // deep, not shared
    EXPECT_EQ(copy.child(0).parent(), &copy);

    EXPECT_EQ(copy.button->listener_count(), 0u);
    EXPECT_EQ(copy.toggle->listener_count(), 0u);
    copy.button->click();
    // The copy came over switched on, so this is a real change, and a listener copied by mistake
    // would be counted.
    copy.toggle->set_on(false);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 0);

    auto* mine = copy.behaviour<CountingBehaviour>();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->owner(), &copy);
    EXPECT_EQ(mine->attached_to, &copy);
    EXPECT_EQ(mine->ticks, 2);  // state comes along
    // Original and copy each hold their own subscription, so one tick takes both from 2 to 3.
    clock.step_fixed();
    EXPECT_EQ(mine->ticks, 3);
    EXPECT_EQ(original.behaviour<CountingBehaviour>()->ticks, 3);

    // From here on the references original and copy and the pointer mine are dangling.
    container.destroy_children();
    EXPECT_EQ(container.child_count(), 0u);
    clock.step_fixed();  // the destroyed behaviours are off the clock
}

TEST(NodeClone, ACopyOfATemplateIsLive) {
    Clock clock;
    Node container("container");
    auto pattern = std::make_unique<Node>("pattern");
    pattern->add_behaviour(std::make_unique<CountingBehaviour>());
    // Marking has to come before the pattern gets a clock; afterwards it throws, as checked below.
    pattern->mark_template();
    Node& tpl = container.add_child(std::move(pattern));
    // Setting the clock reaches children that are already there but passes over the template,
    // whose count stays 0.
    container.set_clock(&clock);

    Node& copy = container.add_child(tpl.clone());
    clock.step_fixed();
    EXPECT_FALSE(copy.is_template());
    EXPECT_EQ(copy.behaviour<CountingBehaviour>()->ticks, 1);
    EXPECT_EQ(tpl.behaviour<CountingBehaviour>()->ticks, 0);
    EXPECT_THROW(copy.mark_template(), std::logic_error);  // already on the clock

    // A template inside the copied node stays a template in the copy.
    Node outer("outer");
    outer.add_child(std::make_unique<Node>("inner pattern")).mark_template();
    EXPECT_TRUE(outer.clone()->child(0).is_template());
}

TEST(Controls, ButtonActionsRunInOrderAndToggleActionsOnlyOnAChange) {
    Button button;
    std::vector<int> ran;
    button.add_listener([&] { ran.push_back(1); });
    // An action may rewire its own button; the click in progress still runs the old list.
    button.add_listener([&] {
        ran.push_back(2);
        button.remove_all_listeners();
        button.add_listener([&] { ran.push_back(3); });
    });
    button.click();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    button.click();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    Toggle toggle;
    std::vector<bool> seen;
    toggle.add_listener([&](bool on) { seen.push_back(on); });
    // Step by step: off to off does nothing, on is seen, on again does nothing, the silent change
    // is not reported, off is already so, and on is seen once more. Hence two entries.
    toggle.set_on(false);  // already off
    toggle.set_on(true);
    toggle.set_on(true);
    toggle.set_on_silently(false);
    toggle.set_on(false);
    toggle.set_on(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace pq::engine
