// Start-up of the game screen on a fresh device, on a second start and with a stored region.
#include <gtest/gtest.h>

#include "app/ids.hpp"
#include "client_fixture.hpp"
#include "engine/scene_loader.hpp"
#include "ui/behaviours.hpp"
#include "ui/highlight.hpp"
#include "ui/visibility.hpp"

namespace pq::app {
namespace {

using namespace test_support;

class StartUpTest : public ::testing::Test {
protected:
    LoopbackServer server;
    GameDevice device;
};

TEST_F(StartUpTest, FirstStartIsSilentAndCreatesEveryDefault) {
    TestClient client(device, server.port());
    denglu& game = client.game();
    ASSERT_TRUE(client.screen().started_cleanly()) << client.screen().start_up.current_step();

    EXPECT_EQ(game.anniu.volume(), 0.0f);
    EXPECT_EQ(game.zhuti.volume(), 0.0f);
    EXPECT_EQ(game.at(sound_icon).image->sprite, "closeS");
    EXPECT_EQ(game.xuanqu_int, 0);
    EXPECT_EQ(game.input(account_field).text, "");
    EXPECT_EQ(game.input(password_field).text, "");

    const engine::Preferences stored = device.stored();
    EXPECT_EQ(stored.get_float("sound", -1.0f), 1.0f);
    const struct {
        const char* key;
        const engine::ControlId* field;
        int value;
    } thresholds[] = {
        {"sz_atk", &sz_atk_setting, 8}, {"sz_hp", &sz_hp_setting, 8},          {"sz_sudu", &sz_sudu_setting, 8},
        {"sz_mat", &sz_mat_setting, 8}, {"sz_def", &sz_def_setting, 8},        {"sz_mianshang", &sz_mianshang_setting, 8},
        {"sz_fabao", &sz_fabao_setting, 8}, {"sz_fanji", &sz_fanji_setting, 8}, {"sz_bx", &sz_bx_setting, 10000},
        {"sz_fq", &sz_fq_setting, 10000},
    };
    for (const auto& [key, field, value] : thresholds) {
        EXPECT_TRUE(stored.has_key(key)) << key;
        EXPECT_EQ(stored.get_int(key, -1), value) << key;
        EXPECT_EQ(game.input(*field).text, std::to_string(value)) << key;
    }
    EXPECT_EQ(game.globe.sz_bx, 10000);
    EXPECT_EQ(game.globe.sz_atk, 8);

    // The signed-out screen: the sign-in panel over the game, the consent dialog still up.
    EXPECT_TRUE(shown(game.at(sign_in_panel)));
    EXPECT_FALSE(shown(game.at(game_panel)));
    EXPECT_TRUE(shown(game.at(consent_dialog)));
    EXPECT_FALSE(shown(game.at(mines_button)));
    EXPECT_TRUE(shown(game.at(artifacts_menu_button)));
    EXPECT_FALSE(shown(game.at(bonus_panel_button)));
    EXPECT_EQ(game.menu.caidan_xz, -1);
    EXPECT_TRUE(device.platform.awake);
    EXPECT_TRUE(device.platform.background);
    EXPECT_TRUE(game.connection.connected());
    EXPECT_FALSE(client.overlay());
}

TEST_F(StartUpTest, SecondStartPlaysAtFullVolume) {
    { TestClient first(device, server.port()); }
    TestClient second(device, server.port());
    EXPECT_EQ(second.game().anniu.volume(), 1.0f);
    EXPECT_EQ(second.game().zhuti.volume(), 1.0f);
    EXPECT_EQ(second.game().at(sound_icon).image->sprite, "openS");
}

TEST_F(StartUpTest, StoredStoreRegionIsChosenAndLocksTheAccountField) {
    device.preferences.set_int("xuanqu", 6);
    device.preferences.set_string("zhanghao", "abc");
    TestClient client(device, server.port());
    denglu& game = client.game();
    EXPECT_EQ(game.xuanqu_int, 6);
    ASSERT_EQ(game.list_xuanqu.size(), 8u);
    EXPECT_EQ(game.list_xuanqu[6], &game.at(region_6_button));
    for (std::size_t k = 0; k < game.list_xuanqu.size(); ++k) {
        const engine::Color expected = k == 6 ? ui::chosen_background : ui::not_chosen_background;
        EXPECT_EQ(game.list_xuanqu[k]->image_in(0)->color, expected) << "region " << k;
    }
    EXPECT_TRUE(game.input(account_field).read_only);
    // The remembered name still fills the read-only field afterwards.
    EXPECT_EQ(game.input(account_field).text, "abc");
}

TEST_F(StartUpTest, ConsentAcceptedBeforeKeepsTheDialogHidden) {
    device.preferences.set_string("yinsi1", "1");
    TestClient client(device, server.port());
    EXPECT_FALSE(shown(client.game().at(consent_dialog)));
}

TEST_F(StartUpTest, UnreachableServerShowsTheOverlayAndSkipsTheRest) {
    engine::Clock clock;
    engine::BehaviourFactory behaviours;
    ui::add_behaviours(behaviours);
    auto scene = engine::SceneLoader(std::string(PQ_ASSET_DIR) + "/scenes", behaviours).load("zhuye", clock);
    // Shown by the steps after the connect, so it tells whether they ran.
    ui::Xianshi_dis(scene->at(artifacts_menu_button), 0);

    const Settings settings = test_settings();
    GameScreenOptions options;
    options.controller.connection.servers.override_all("127.0.0.1", std::to_string(closed_port()));
    GameScreen screen(std::move(scene), settings, device.device(), options);
    screen.start();

    EXPECT_FALSE(screen.started_cleanly());
    EXPECT_EQ(screen.start_up.current_step(), "ConnectToServer");
    engine::Node* overlay = screen.scene().find_node(exception_overlay_name);
    ASSERT_TRUE(overlay && shown(*overlay));
    const std::string& text = overlay->text_in(0)->text;
    EXPECT_NE(text.find("ConnectToServer"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\n 兄弟出错了,烦请您截个图,向作者反馈一下.QQ000000")) << text;
    EXPECT_FALSE(shown(screen.scene().at(artifacts_menu_button)));
    // Everything before it ran: the rows exist and the sign-in panel is up.
    EXPECT_EQ(screen.controller().list_button_juese.size(), 40u);
    EXPECT_TRUE(shown(screen.scene().at(sign_in_panel)));
}

}  // namespace
}  // namespace pq::app
