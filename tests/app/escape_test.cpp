// Esc on the real game screen: the panel on top closes as its own close control closes it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/feature_fixture.hpp"
#include "app/ids.hpp"
#include "ui/escape_key.hpp"
#include "ui/ids.hpp"
#include "ui/visibility.hpp"

namespace pq::app {
namespace {

using namespace test_support;

class EscapeTest : public FeatureTest {
protected:
    // Signed in, the in-game consent given on an earlier run.
    EscapeTest() {
        ui::Xianshi_dis(at(consent_dialog), 0);
        ui::Xianshi_image_dis(at(sign_in_panel), 0);
        ui::Xianshi_image_dis(at(game_panel), 1);
    }

    void press_escape() {
        game.scene.clock().press_key(ui::EscapeKey::key_code);
        game.scene.clock().step_frame();
    }
};

TEST_F(EscapeTest, ClosesAMenuScreenAndResetsTheBarAsItsCloseButtonDoes) {
    tap(ui::ids::menu_heroes);
    ASSERT_TRUE(shown(ui::ids::heroes_panel));
    ASSERT_EQ(game.menu.caidan_xz, 4);
    press_escape();
    EXPECT_FALSE(shown(ui::ids::heroes_panel));
    EXPECT_EQ(game.menu.caidan_xz, -1);
    // Open again at once, as after the close button.
    tap(ui::ids::menu_heroes);
    EXPECT_TRUE(shown(ui::ids::heroes_panel));
}

TEST_F(EscapeTest, ClosesTheSettingsWithoutSavingTheEdits) {
    tap(settings_button);
    ASSERT_TRUE(shown(settings_panel));
    game.input(sz_atk_setting).text = "5";
    press_escape();
    EXPECT_FALSE(shown(settings_panel));
    EXPECT_EQ(device.stored().get_int("sz_atk"), 8);
}

/// Every panel of the scene (a node with a child "card" or "close_button"), outermost
/// first. A card with a close button is part of its panel, not a panel of its own.
void collect_panels(engine::Node& node, std::vector<engine::Node*>& panels) {
    for (const auto& child : node.children())
        if (node.name != "card" && (child->name == "card" || child->name == "close_button")) {
            panels.push_back(&node);
            break;
        }
    for (const auto& child : node.children()) collect_panels(*child, panels);
}

TEST_F(EscapeTest, EveryPanelThatCanBeClosedClosesOnEscape) {
    // These must be answered, not dismissed.
    const std::set<std::string> kept{"sign_in_panel", "consent_dialog", "endbutton"};
    std::vector<engine::Node*> panels;
    collect_panels(game.scene.root(), panels);
    ASSERT_GT(panels.size(), 40u);
    int closed = 0;
    for (engine::Node* panel : panels) {
        // Show the panel alone, inside whatever holds it.
        for (engine::Node* other : panels) ui::Xianshi_dis(*other, 0);
        for (engine::Node* up = panel; up != nullptr; up = up->parent()) ui::Xianshi_dis(*up, 1);
        press_escape();
        if (kept.contains(panel->name)) {
            EXPECT_TRUE(shown(*panel)) << panel->name;
            continue;
        }
        EXPECT_FALSE(shown(*panel)) << panel->name;
        ++closed;
    }
    EXPECT_GT(closed, 40);
}

}  // namespace
}  // namespace pq::app
