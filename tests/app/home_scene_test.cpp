/*
 * Loads the "shouye" scene and checks that the names the home code looks up exist: the consent
 * panel in the scene, and its two answers and two document links inside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ids.hpp"
#include "engine/node.hpp"
#include "scene_fixture.hpp"

namespace pq::app {
namespace {

TEST(HomeScene, HasTheConsentPanelAndItsButtonsByName) {
    test_support::SceneFixture fixture{"shouye"};
    engine::Node* panel = fixture.scene().find_node(home::consent_panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->group) << "the home controller shows and hides it";
    // Searches from the panel, not the scene, so a button moved elsewhere fails even if its name
    // still exists.
    for (std::string_view name : {home::agree_button, home::refuse_button, home::privacy_link, home::agreement_link}) {
        SCOPED_TRACE(std::string(name));
        engine::Node* button = panel->find(name);
        ASSERT_NE(button, nullptr) << "inside the consent panel, so hiding it hides them";
        EXPECT_TRUE(button->button);
        EXPECT_NE(button->text_in(0), nullptr);
    }
}

}  // namespace
}  // namespace pq::app
