#include "ui/escape_key.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/visibility.hpp"

namespace pq::ui {
namespace {

using engine::Node;

/// A panel of the scene's habits, hidden, that hides itself when its close control is used.
Node& add_panel(Node& parent, std::string name, bool closes_outside, bool close_button) {
    auto node = std::make_unique<Node>(std::move(name));
    node->group.emplace();
    Node& panel = parent.add_child(std::move(node));
    if (closes_outside) {
        panel.button.emplace();
        panel.button->add_listener([&panel] { Xianshi_dis(panel, 0); });
        panel.add_child(std::make_unique<Node>("card")).button.emplace();
    }
    if (close_button) {
        Node& close = panel.add_child(std::make_unique<Node>("close_button"));
        close.button.emplace();
        close.button->add_listener([&panel] { Xianshi_dis(panel, 0); });
    }
    Xianshi_dis(panel, 0);
    return panel;
}

class EscapeKeyTest : public ::testing::Test {
protected:
    Node root{"root"};
    Node& menu_screen = add_panel(root, "menu_screen", false, true);
    Node& dialog = add_panel(menu_screen, "dialog", true, false);  // opens over the screen
    Node& later = add_panel(root, "later_panel", true, false);     // drawn after the screen
    Node& sign_in = add_panel(root, "sign_in", false, false);
};

TEST_F(EscapeKeyTest, ClosesThePanelOnTopOneAtATime) {
    Xianshi_dis(menu_screen, 1);
    Xianshi_dis(dialog, 1);
    Xianshi_dis(later, 1);

    // Drawing order decides: what is drawn last is on top.
    EXPECT_EQ(EscapeKey::top_panel(root).panel, &later);
    EXPECT_TRUE(EscapeKey::close_top_panel(root));
    EXPECT_FALSE(is_shown(later));
    EXPECT_TRUE(is_shown(dialog));

    EXPECT_TRUE(EscapeKey::close_top_panel(root));  // the dialog, by a tap outside its card
    EXPECT_FALSE(is_shown(dialog));
    EXPECT_TRUE(is_shown(menu_screen));

    EXPECT_TRUE(EscapeKey::close_top_panel(root));  // the screen, by its close button
    EXPECT_FALSE(is_shown(menu_screen));
    EXPECT_FALSE(EscapeKey::close_top_panel(root));  // nothing left
}

TEST_F(EscapeKeyTest, APanelWithoutACloseControlKeepsWhatIsBeneathOpen) {
    // A panel with a child named "card" but no button of its own cannot be closed.
    sign_in.add_child(std::make_unique<Node>("card"));
    Xianshi_dis(menu_screen, 1);
    Xianshi_dis(sign_in, 1);
    EXPECT_EQ(EscapeKey::top_panel(root).panel, &sign_in);
    EXPECT_FALSE(EscapeKey::close_top_panel(root));
    EXPECT_TRUE(is_shown(menu_screen));
}

TEST_F(EscapeKeyTest, TheKeyClosesOnTheFrameItWentDown) {
    engine::Clock clock;
    engine::Scene scene("escape", clock);
    Node& screen = add_panel(scene.root(), "menu_screen", false, true);
    EscapeKey escape(scene);
    Xianshi_dis(screen, 1);
    scene.clock().step_frame();
    EXPECT_TRUE(is_shown(screen));
    scene.clock().press_key(EscapeKey::key_code);
    scene.clock().step_frame();
    EXPECT_FALSE(is_shown(screen));
}

}  // namespace
}  // namespace pq::ui
