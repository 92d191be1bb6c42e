// What the device remembers: the auto-play settings, the sound, the region and the old password.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ids.hpp"
#include "client_fixture.hpp"
#include "app/auto_play_settings.hpp"
#include "ui/highlight.hpp"
#include "ui/visibility.hpp"

namespace pq::app {
namespace {

using namespace test_support;

// No client is made here, so a test can write preferences before the first client starts and reads
// them. SettingsPanelTest adds one for the tests that need nothing prepared.
class PreferencesTest : public ::testing::Test {
protected:
    LoopbackServer server;
    GameDevice device;
};

class SettingsPanelTest : public PreferencesTest {
protected:
    // A member of the derived fixture is built after the base's server and device and destroyed
    // before them, so the client has both for its whole life. The game reference below is taken
    // from this client and must stay declared after it.
    TestClient client{device, server.port()};
    denglu& game = client.game();

    // Returns a reference into the control itself, so the same call types by assignment and reads
    // what the panel shows.
    std::string& field(const engine::ControlId& setting) { return game.input(setting).text; }
};

TEST_F(SettingsPanelTest, ARefusedFieldChangesNoSettingAndKeepsThePanelWithEveryEdit) {
    client.tap(settings_button);
    ASSERT_TRUE(shown(game.at(settings_panel)));
    // Two good edits come before the bad one. A save that applied fields one by one would already
    // have turned sz_atk into 5 and sz_sudu into 6 when it met "abc"; the 8s expected below show
    // that everything is checked before anything is written.
    field(sz_atk_setting) = "5";
    field(sz_sudu_setting) = "6";
    field(sz_hp_setting) = "abc";  // third in the saving order
    field(sz_mat_setting) = "4";
    client.tap(settings_save_button);

    EXPECT_TRUE(shown(game.at(settings_panel))) << "the panel stays open to put the field right";
    EXPECT_EQ(field(sz_atk_setting), "5");
    EXPECT_EQ(field(sz_hp_setting), "abc");
    EXPECT_EQ(field(sz_mat_setting), "4");
    EXPECT_EQ(game.globe.sz_atk, 8);
    EXPECT_EQ(game.globe.sz_sudu, 8);
    EXPECT_EQ(game.device.preferences.get_int("sz_sudu"), 8);
    EXPECT_EQ(device.stored().get_int("sz_sudu"), 8);
    EXPECT_THAT(client.notices(), ::testing::ElementsAre("血量特效保留等级必须是1到8的整数"));
    // The text after << is evaluated only when the expectation fails, so the overlay is
    // dereferenced only if there is one.
    EXPECT_FALSE(client.overlay()) << *client.overlay();

    // Only the refused field is typed again. The 5 and the 4 saved by this second tap are the
    // edits left standing from the first attempt.
    field(sz_hp_setting) = "7";
    client.tap(settings_save_button);
    EXPECT_FALSE(shown(game.at(settings_panel)));
    EXPECT_EQ(game.globe.sz_atk, 5);
    EXPECT_EQ(game.globe.sz_hp, 7);
    EXPECT_EQ(device.stored().get_int("sz_mat"), 4);
}

// The cases sit on both sides of each limit: effect levels take 1 to 8, so 0 and 9 are refused
// while 1 and 8 are kept; the box interval takes 1 to 10000, so 10001 is refused and 10000 is
// kept.
TEST_F(SettingsPanelTest, ValuesOutsideTheirRangeAreRefusedNamingTheRange) {
    const struct {
        const engine::ControlId* setting;
        const char* typed;
        bool kept;
    } cases[] = {
        {&sz_atk_setting, "99", false}, {&sz_atk_setting, "-3", false}, {&sz_atk_setting, "0", false},
        {&sz_atk_setting, "1", true},   {&sz_fanji_setting, "9", false}, {&sz_fanji_setting, "8", true},
        {&sz_bx_setting, "0", false},   {&sz_bx_setting, "10001", false}, {&sz_bx_setting, "10000", true},
        {&sz_fq_setting, "-3", false},  {&sz_fq_setting, "1", true},
    };
    for (const auto& c : cases) {
        client.tap(settings_button);
        field(*c.setting) = c.typed;
        // Calls the save directly because its result tells whether the values were taken, which a
        // tap on the save button would not return.
        EXPECT_EQ(game.auto_play->sa_shezhi(), c.kept) << c.setting->name << " " << c.typed;
    }
    EXPECT_THAT(client.notices(), ::testing::Contains("攻击特效保留等级必须是1到8的整数"));
    EXPECT_THAT(client.notices(), ::testing::Contains("自动开箱间隔必须是1到10000的整数"));
}

TEST_F(SettingsPanelTest, EachFieldIsNamedByItsCaption) {
    const struct {
        const engine::ControlId* setting;
        const char* notice;
    } fields[] = {
        {&sz_atk_setting, "攻击特效保留等级必须是1到8的整数"},  {&sz_sudu_setting, "速度特效保留等级必须是1到8的整数"},
        {&sz_hp_setting, "血量特效保留等级必须是1到8的整数"},   {&sz_mat_setting, "法伤特效保留等级必须是1到8的整数"},
        {&sz_def_setting, "防御特效保留等级必须是1到8的整数"},  {&sz_mianshang_setting, "免伤特效保留等级必须是1到8的整数"},
        {&sz_fabao_setting, "法爆特效保留等级必须是1到8的整数"}, {&sz_fanji_setting, "反击特效保留等级必须是1到8的整数"},
        {&sz_bx_setting, "自动开箱间隔必须是1到10000的整数"},    {&sz_fq_setting, "自动放弃等待必须是1到10000的整数"},
    };
    for (const auto& [setting, notice] : fields) {
        // Opening the panel loads the stored values into the fields, so the 1.5 refused in the
        // previous pass is gone and the field typed next is the one reported.
        client.tap(settings_button);
        // A number that lies inside every range but is not whole, so one text is refused by all
        // ten fields and the notice has to name the right caption.
        field(*setting) = "1.5";
        EXPECT_FALSE(game.auto_play->sa_shezhi()) << notice;
        EXPECT_THAT(client.notices(), ::testing::Contains(notice));
    }
    EXPECT_FALSE(client.overlay());
}

TEST_F(SettingsPanelTest, SavedValuesPersistAndClosingWithoutSavingDropsEdits) {
    client.tap(settings_button);
    field(sz_bx_setting) = "5";
    field(sz_fq_setting) = "1";
    client.tap(settings_save_button);
    EXPECT_EQ(game.globe.sz_bx, 5);
    EXPECT_EQ(device.stored().get_int("sz_bx"), 5);
    EXPECT_EQ(device.stored().get_int("sz_fq"), 1);

    client.tap(settings_button);
    field(sz_bx_setting) = "77";
    client.tap(settings_panel);  // a tap outside the card closes without saving
    EXPECT_FALSE(shown(game.at(settings_panel)));
    // Reopening fills the field from the saved 5, not from the abandoned 77.
    client.tap(settings_button);
    EXPECT_EQ(field(sz_bx_setting), "5");
    EXPECT_EQ(game.globe.sz_bx, 5);
}

// Switching off puts 10000, the top of the range, into the running values and the field but leaves
// the stored ones alone. With 30 saved, the running value goes to 10000, the store keeps 30, and
// merely opening the panel brings 30 back and so ends the switched-off state.
TEST_F(SettingsPanelTest, AutomaticPlayOffLastsUntilTheSettingsAreLoadedAgain) {
    game.auto_play->guanbi_ziddong();
    EXPECT_EQ(game.globe.sz_bx, 10000);
    EXPECT_EQ(game.globe.sz_fq, 10000);
    EXPECT_EQ(field(sz_bx_setting), "10000");

    client.tap(settings_button);
    field(sz_bx_setting) = "30";
    client.tap(settings_save_button);
    game.auto_play->guanbi_ziddong();
    EXPECT_EQ(game.globe.sz_bx, 10000);
    EXPECT_EQ(device.stored().get_int("sz_bx"), 30) << "switching off is for this run only";
    client.tap(settings_button);
    EXPECT_EQ(game.globe.sz_bx, 30);
}

TEST_F(SettingsPanelTest, SoundSwitchTogglesAndIsRemembered) {
    // The first start is silent; switching on gives full clicks and quiet music.
    client.tap(sound_switch);
    EXPECT_EQ(game.anniu.volume(), 1.0f);
    EXPECT_EQ(game.zhuti.volume(), 0.25f);
    EXPECT_EQ(game.at(sound_icon).image->sprite, "openS");
    // The fallback of -1 cannot be a stored volume, so a missing key is not mistaken for the 0
    // that a silenced game stores.
    EXPECT_EQ(device.stored().get_float("sound", -1.0f), 1.0f);

    client.tap(sound_switch);
    EXPECT_EQ(game.anniu.volume(), 0.0f);
    EXPECT_EQ(game.zhuti.volume(), 0.0f);
    EXPECT_EQ(game.at(sound_icon).image->sprite, "closeS");
    EXPECT_EQ(device.stored().get_float("sound", -1.0f), 0.0f);
}

TEST_F(SettingsPanelTest, ChoosingARegionRemembersItAndReconnects) {
    // Queued before the first region change and expected exactly once after the second, so a
    // reconnect may neither drop nor repeat replies that are already waiting.
    game.message.push("xinxi|旧连接的回复");
    client.tap(region_5_button);
    EXPECT_EQ(game.xuanqu_int, 5);
    EXPECT_EQ(device.stored().get_int("xuanqu", -1), 5);
    EXPECT_FALSE(game.input(account_field).read_only) << "no store sign-in runs";
    EXPECT_TRUE(game.connection.connected());
    EXPECT_EQ(game.list_xuanqu[5]->image_in(0)->color, ui::chosen_background);
    EXPECT_TRUE(client.sent().empty()) << "nothing is sent on a reconnect";

    // The same region again still reconnects; the old connection's replies are still handled.
    client.tap(region_5_button);
    EXPECT_TRUE(game.connection.connected());
    client.settle();
    EXPECT_THAT(client.notices(), ::testing::ElementsAre("旧连接的回复"));

    // Set in the live preferences without a save: choosing a region must refill the account field
    // from there.
    device.preferences.set_string("zhanghao", "remembered");
    client.tap(region_2_button);
    EXPECT_FALSE(game.input(account_field).read_only);
    EXPECT_EQ(game.input(account_field).text, "remembered");
}

// The password has to be in the preferences before a client exists, because the move happens while
// a client starts. The inner block ends the first client before the result is checked, and the
// second client can then find the password only in the credential store, as the "mima" key is
// gone.
TEST_F(PreferencesTest, OldPlainPasswordMovesIntoTheCredentialStoreOnce) {
    device.preferences.set_string("zhanghao", "old");
    device.preferences.set_string("mima", "plainpw");
    device.preferences.save();
    {
        TestClient client(device, server.port());
        EXPECT_EQ(client.game().input(account_field).text, "old");
        EXPECT_EQ(client.game().input(password_field).text, "plainpw");
    }
    EXPECT_FALSE(device.stored().has_key("mima"));
    EXPECT_EQ(device.credentials.load(), "plainpw");

    TestClient again(device, server.port());
    EXPECT_EQ(again.game().input(password_field).text, "plainpw");
}

/// A credential store that refuses every write, as a locked keyring does.
class RefusingStore final : public engine::CredentialStore {
public:
    // Never yields a password, so one that appears in the field below must have come from the
    // preferences.
    std::optional<std::string> load() override { return std::nullopt; }
    bool store(std::string_view) override { return false; }
    bool erase() override { return true; }
    std::string_view kind() const override { return "refusing"; }
};

// The plain copy may be deleted only after the store has accepted the password; otherwise a
// refused write would lose it for good. The client must still fill the field from the old copy.
TEST_F(PreferencesTest, OldPasswordStaysWhereItIsWhenTheStoreRefusesIt) {
    device.preferences.set_string("mima", "plainpw");
    device.preferences.save();
    RefusingStore refusing;
    // Built by hand, not through TestClient, so that the refusing store can take the place of the
    // device's own credentials. It therefore also has to be started by hand.
    Client client(test_options(server.port()), Device{device.preferences, refusing, device.platform, device.sprites,
                                                      device.toast, nullptr});
    client.start();
    EXPECT_EQ(client.controller()->input(password_field).text, "plainpw");
    EXPECT_EQ(device.stored().get_string("mima"), "plainpw");
}

}  // namespace
}  // namespace pq::app
