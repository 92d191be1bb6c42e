// The home screen's consent, the game screen's own dialog and the links both offer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ids.hpp"
#include "client_fixture.hpp"

namespace pq::app {
namespace {

using namespace test_support;
using ::testing::ElementsAre;

// The device starts without any consent, and each test builds its own client. That lets a test
// store preferences first, which decide whether the client opens on the home screen or on the game
// screen.
class HomeScreenTest : public ::testing::Test {
protected:
    LoopbackServer server;
    TestDevice device;

    // The name must exist in the current scene, as the result is used unchecked. The node belongs
    // to the home scene, so do not keep it across a scene switch.
    engine::Node& home_button(Client& client, std::string_view name) { return *client.scene()->find_node(name); }
};

TEST_F(HomeScreenTest, FirstRunAsksAndAgreeingOpensTheGameScreen) {
    TestClient client(device, server.port());
    ASSERT_NE(client.client().home(), nullptr);
    EXPECT_TRUE(shown(home_button(client.client(), home::consent_panel)));

    // Reading the documents is not agreeing.
    home_button(client.client(), home::privacy_link).button->click();
    home_button(client.client(), home::agreement_link).button->click();
    EXPECT_EQ(device.platform.opened_urls.size(), 2u);
    // Just the end of each address is compared, as the part before it comes from the settings; the
    // order follows the taps.
    EXPECT_TRUE(device.platform.opened_urls[0].ends_with("/docs/privacy.html")) << device.platform.opened_urls[0];
    EXPECT_TRUE(device.platform.opened_urls[1].ends_with("/docs/agreement.html"));
    EXPECT_FALSE(device.stored().has_key("yinsi2"));
    EXPECT_NE(client.client().home(), nullptr);

    // Clicks the button itself because TestClient::tap() would apply the pending load at once, and
    // the check that the switch waits could not see it.
    client.client().home()->controller().tongyi.button->click();
    // stored() reads the folder again, so this proves the consent has reached the disk before the
    // scene changes.
    EXPECT_EQ(device.stored().get_string("yinsi2"), "1");
    EXPECT_TRUE(client.client().scenes().has_pending()) << "the switch waits until the tap is over";
    client.client().apply_pending_load();
    ASSERT_NE(client.client().controller(), nullptr);
    // The game screen asks again with its own dialog, remembered apart.
    EXPECT_TRUE(shown(client.game().at(consent_dialog)));
}

TEST_F(HomeScreenTest, RefusingQuitsAndRemembersNothing) {
    TestClient client(device, server.port());
    home_button(client.client(), home::refuse_button).button->click();
    // The recording platform counts the request instead of ending the process, so the test can
    // still look at what was stored.
    EXPECT_EQ(device.platform.quit_calls, 1);
    EXPECT_FALSE(device.stored().has_key("yinsi2"));
}

TEST_F(HomeScreenTest, AcceptedBeforeGoesStraightToTheGameScreen) {
    device.preferences.set_string("yinsi2", "1");
    TestClient client(device, server.port());
    EXPECT_EQ(client.client().scenes().current_name(), "zhuye");
    EXPECT_TRUE(shown(client.game().at(consent_dialog)));
}

TEST_F(HomeScreenTest, GameScreenDialogAcceptsSilentlyAndItsOtherButtonsClick) {
    device.preferences.set_string("yinsi2", "1");
    TestClient client(device, server.port());
    denglu& game = client.game();
    game.anniu.set_volume(1.0f);

    client.tap(privacy_link);
    client.tap(agreement_link);
    EXPECT_THAT(device.platform.opened_urls,
                ElementsAre(game.settings.privacy_policy_url, game.settings.user_agreement_url));
    EXPECT_TRUE(shown(game.at(consent_dialog)));
    client.tap(consent_accept_button);
    EXPECT_FALSE(shown(game.at(consent_dialog)));
    // "yinsi1" belongs to this dialog and "yinsi2" to the home screen. Accepting one does not
    // answer the other, which is why the dialog was still open at the start.
    EXPECT_EQ(device.stored().get_string("yinsi1"), "1");
    // The dialog is hidden by now, but tap() goes straight to the control's button without a hit
    // test, so the refusal still works here.
    client.tap(consent_refuse_button);
    EXPECT_EQ(device.platform.quit_calls, 1);
}

TEST_F(HomeScreenTest, GuidesQuitButtonsAndThePlayerGroupLink) {
    device.preferences.set_string("yinsi2", "1");
    // Stored before the client is built, so that it starts with region 4; the group link below
    // must then open entry 4 of the region links.
    device.preferences.set_int("xuanqu", 4);
    TestClient client(device, server.port());
    denglu& game = client.game();

    client.tap(mine_guide_button);
    EXPECT_TRUE(shown(game.at(guide_panel)));
    EXPECT_EQ(game.at(guide_text).text_in(0)->text, model::globe::gonglve_sz[1]);
    client.tap(guide_panel);
    EXPECT_FALSE(shown(game.at(guide_panel)));
    // Both guides share one panel and one label, so opening this one must replace the mine text
    // left from before.
    client.tap(skin_guide_button);
    EXPECT_TRUE(game.at(guide_text).text_in(0)->text.starts_with("  勾玉制作一个皮肤"));

    client.tap(player_group_button);
    EXPECT_THAT(device.platform.opened_urls, ElementsAre(game.settings.region_links[4]));
    game.xuanqu_int = 9;  // outside the table: nothing to open
    client.tap(player_group_button);
    // The platform keeps every address it was given, so a size still at 1 means the second tap
    // opened nothing.
    EXPECT_EQ(device.platform.opened_urls.size(), 1u);

    client.tap(quit_button);
    client.tap(store_quit_button);
    EXPECT_EQ(device.platform.quit_calls, 2);

    client.tap(guild_button);
    client.tap(cross_server_button);
    // No tick runs between the two taps or before this check, so no time passes in which the first
    // notice could disappear.
    EXPECT_THAT(client.notices(), ElementsAre("此功能还未做", "等下次更新"));
}

}  // namespace
}  // namespace pq::app
