// Start-up of the game screen on a fresh device, on a second start and with a stored region.
#include <memory>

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

// Each test gets its own server and its own device. The client is not a member: a test builds it
// itself, after it has written the preferences that start-up is to find, or builds two in turn on
// the one device.
class StartUpTest : public ::testing::Test {
protected:
    LoopbackServer server;
    GameDevice device;
};

TEST_F(StartUpTest, FirstStartIsSilentAndCreatesEveryDefault) {
    TestClient client(device, server.port());
    denglu& game = client.game();
    // An assertion rather than an expectation, because the checks below read controls and settings
    // that a start-up stopped halfway may not have set. The message names the step it stopped at.
    ASSERT_TRUE(client.screen().started_cleanly()) << client.screen().start_up.current_step();

    // The first start plays at volume 0 although it stores "sound" as 1 further down, so the
    // stored value does not describe this run. It is the next start that plays at 1.
    EXPECT_EQ(game.anniu.volume(), 0.0f);
    EXPECT_EQ(game.zhuti.volume(), 0.0f);
    EXPECT_EQ(game.at(sound_icon).image->sprite, "closeS");
    EXPECT_EQ(game.xuanqu_int, 0);
    EXPECT_EQ(game.input(account_field).text, "");
    EXPECT_EQ(game.input(password_field).text, "");

    const engine::Preferences stored = device.stored();
    // The fallback of -1 is a value start-up does not write, so a missing key fails here instead
    // of passing as a default.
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
    // Each threshold has to agree in three places: the key exists, it holds the number, and the
    // settings field shows that number as text. For "sz_bx" that means 10000 stored and "10000" on
    // screen.
    for (const auto& [key, field, value] : thresholds) {
        EXPECT_TRUE(stored.has_key(key)) << key;
        EXPECT_EQ(stored.get_int(key, -1), value) << key;
        EXPECT_EQ(game.input(*field).text, std::to_string(value)) << key;
    }
    // The running game keeps its own copy of the thresholds in globe, so one of each default,
    // 10000 and 8, is checked there as well.
    EXPECT_EQ(game.globe.sz_bx, 10000);
    EXPECT_EQ(game.globe.sz_atk, 8);

    // The signed-out screen: the sign-in panel over the game, the consent dialog still up.
    EXPECT_TRUE(shown(game.at(sign_in_panel)));
    EXPECT_FALSE(shown(game.at(game_panel)));
    EXPECT_TRUE(shown(game.at(consent_dialog)));
    EXPECT_FALSE(shown(game.at(mines_button)));
    EXPECT_TRUE(shown(game.at(artifacts_menu_button)));
    EXPECT_FALSE(shown(game.at(bonus_panel_button)));
    // -1 stands for no open menu entry; closing an entry by a second press brings the same value
    // back.
    EXPECT_EQ(game.menu.caidan_xz, -1);
    EXPECT_TRUE(device.platform.awake);
    EXPECT_TRUE(device.platform.background);
    EXPECT_TRUE(game.connection.connected());
    EXPECT_FALSE(client.overlay());
}

// The first client lives in a block of its own, so it is gone before the second one starts. The
// two share nothing but the device and the server, which makes the stored preferences the carrier
// of the change from silent to full volume.
TEST_F(StartUpTest, SecondStartPlaysAtFullVolume) {
    { TestClient first(device, server.port()); }
    TestClient second(device, server.port());
    EXPECT_EQ(second.game().anniu.volume(), 1.0f);
    EXPECT_EQ(second.game().zhuti.volume(), 1.0f);
    EXPECT_EQ(second.game().at(sound_icon).image->sprite, "openS");
}

TEST_F(StartUpTest, StoredStoreRegionIsChosenAndWithoutTheStoreSignInKeepsTheAccountEditable) {
    // Preferences go in before the client is built, because start-up has already run when the
    // constructor returns; a value set later would not be seen by the checks that follow.
    device.preferences.set_int("xuanqu", 6);
    device.preferences.set_string("zhanghao", "abc");
    TestClient client(device, server.port());
    denglu& game = client.game();
    EXPECT_EQ(game.xuanqu_int, 6);
    ASSERT_EQ(game.list_xuanqu.size(), 8u);
    // The stored region is used directly as an index from 0, so 6 picks the seventh of the eight
    // buttons.
    EXPECT_EQ(game.list_xuanqu[6], &game.at(region_6_button));
    // The loop also covers the seven other regions, so a second button left in the chosen colour
    // fails too.
    for (std::size_t k = 0; k < game.list_xuanqu.size(); ++k) {
        const engine::Color expected = k == 6 ? ui::chosen_background : ui::not_chosen_background;
        EXPECT_EQ(game.list_xuanqu[k]->image_in(0)->color, expected) << "region " << k;
    }
    // With the store sign-in switched on, this same region makes the field read only and fills it
    // with the store's account; here the remembered "abc" stays editable.
    EXPECT_FALSE(game.input(account_field).read_only);
    EXPECT_EQ(game.input(account_field).text, "abc");
}

TEST_F(StartUpTest, ConsentAcceptedBeforeKeepsTheDialogHidden) {
    device.preferences.set_string("yinsi1", "1");
    TestClient client(device, server.port());
    EXPECT_FALSE(shown(client.game().at(consent_dialog)));
}

// A failed connect must not end start-up: the later steps still run, the loss shows as a banner
// rather than on the overlay, and the client keeps trying until a server answers.
TEST_F(StartUpTest, UnreachableServerAtStartIsRetriedUnderTheBannerAndStartUpGoesOn) {
    // The port is kept in a variable because a server has to come up on this very number later in
    // the test.
    const std::uint16_t port = closed_port();
    Settings settings = test_settings();
    // 200 ms as 10 ticks makes a fixed tick 20 ms; the exact tick counts below depend on this
    // value.
    settings.connection.retry_first_delay_ms = 200;  // 10 ticks, then 20, 40, ...
    TestClient client(device, port, settings);
    denglu& game = client.game();

    EXPECT_TRUE(client.screen().started_cleanly()) << client.screen().start_up.current_step();
    EXPECT_FALSE(client.overlay());
    EXPECT_TRUE(shown(game.at(artifacts_menu_button))) << "the steps after the connect ran";
    EXPECT_TRUE(game.connection.lost());
    EXPECT_TRUE(shown(game.at(connection_banner)));
    EXPECT_EQ(game.at(connection_banner).text_in(0)->text, "与服务器的连接已断开,正在重新连接…");

    // The delay doubles with every attempt that fails.
    client.client().step_fixed(10);
    // The tenth tick uses up the first wait and the attempt fails at once, so the full next wait
    // of 20 is already set when the step returns. Twenty more ticks fail again and leave 40.
    EXPECT_EQ(game.connection.ticks_to_retry(), 20);
    client.client().step_fixed(20);
    EXPECT_EQ(game.connection.ticks_to_retry(), 40);

    // A server comes up on that port: the next attempt gets through and the banner goes.
    server::ServerSettings server_settings = server::testing::test_settings(device.folder.path());
    // The client goes on trying the port it was given, so the server must take that one instead of
    // a port of its own choosing.
    server_settings.port = port;
    server::testing::RunningServer server(server_settings);
    // Up to 40 ticks of waiting are left and the connection itself takes an unstated time, so this
    // waits for the condition instead of counting ticks.
    EXPECT_TRUE(client.tick_until([&] { return game.connection.connected(); }));
    EXPECT_FALSE(game.connection.lost());
    EXPECT_FALSE(shown(game.at(connection_banner)));
    EXPECT_TRUE(client.sent().empty()) << "a plain connect signs nobody in";
}

/// At least as many labels, images and buttons inside `node` as `needs` asks for.
::testing::AssertionResult has_needs(engine::Node& node, engine::Needs needs) {
    // Asking for the last index is enough: a need of 2 looks for entry 1. A need of 0 is tested
    // first, because 0 - 1u would wrap round to a huge index and fail a node that needs nothing.
    if (needs.texts && !node.text_in(needs.texts - 1u)) return ::testing::AssertionFailure() << "too few labels";
    if (needs.images && !node.image_in(needs.images - 1u)) return ::testing::AssertionFailure() << "too few images";
    if (needs.buttons && !node.button_in(needs.buttons - 1u)) return ::testing::AssertionFailure() << "too few buttons";
    return ::testing::AssertionSuccess();
}

// Each list is checked against its container and its template: the number of rows, their order,
// and the parts that code filling a row will reach for. A new row list needs an entry in this
// table to be covered.
TEST_F(StartUpTest, BuildsEveryRowListFromTemplatesThatGiveTheRowsWhatTheyNeed) {
    TestClient client(device, server.port());
    denglu& game = client.game();
    const struct {
        const char* list;
        std::size_t rows;
        const engine::ControlId* template_id;
        const engine::ControlId* container;
    } lists[] = {
        {"list_button_xzfj", 20, &tier_button_template, &room_tier_rows},
        {"list_button_tian", 80, &field_button_template, &field_rows},
        {"list_button_wqxz", 13, &tier_button_template, &market_level_rows},
        {"list_button_rizhi", 15, &log_row_template, &log_rows},
        {"list_button_rizhi_dis", 15, &log_row_template, &log_copy_rows},
        {"list_button_wupin", 32, &item_row_template, &backpack_rows},
        {"list_button_jy_wupin", 32, &item_row_template, &market_item_rows},
        {"list_button_shenqi", 39, &artifact_template, &artifact_rows},
        {"list_button_kuang", 20, &mine_slot_template, &mine_rows},
        {"list_button_fabao", 8, &treasure_template, &treasure_rows},
        {"list_button_pifu", 20, &skin_slot_template, &skin_rows},
        {"list_button_juese", 40, &hero_row_template, &hero_rows},
        {"list_button_shengxing", 40, &star_candidate_template, &star_candidate_rows},
    };
    for (const auto& l : lists) {
        // The trace puts the list's name on every failure inside the loop, which the bare row
        // numbers would not tell.
        SCOPED_TRACE(l.list);
        const std::vector<engine::Node*>* rows = game.row_list(l.list);
        // This stops the test before the pointer is followed, since a name that is not registered
        // gives no list to look at.
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->size(), l.rows);
        engine::Node& container = game.at(*l.container);
        ASSERT_EQ(container.child_count(), l.rows) << "the container holds exactly its rows";
        for (std::size_t i = 0; i < l.rows; ++i) {
            engine::Node* row = (*rows)[i];
            // The list and the container must hold the same nodes in the same order, so that index
            // i handed to an action means the row at place i on screen.
            EXPECT_EQ(row, &container.child(i));
            EXPECT_FALSE(row->inside_template()) << "a copy is a live row";
            EXPECT_TRUE(has_needs(*row, l.template_id->needs)) << "row " << i;
        }
    }

    // Start-up found every control it needs, so each array is whole from 0 on.
    for (std::size_t a = 0; a < engine::control_array_count; ++a) {
        // The cast walks the enumeration by number, which relies on its values running from 0 to
        // control_array_count - 1 without a gap.
        const auto array = static_cast<engine::ControlArray>(a);
        for (engine::Node* entry : game.scene.array(array)) EXPECT_NE(entry, nullptr) << engine::to_string(array);
    }

    // First captions and places.
    EXPECT_EQ(game.list_button_xzfj[19]->text_in(0)->text, "20");
    EXPECT_EQ(game.list_button_tian[79]->text_in(0)->text, "灵田80");
    EXPECT_EQ(game.list_button_wqxz[12]->text_in(0)->text, "荣光");
    EXPECT_EQ(game.list_button_shenqi[38]->text_in(0)->text, "神圣Ⅱ");
    EXPECT_EQ(game.list_button_shenqi[38]->text_in(1)->text, "X0");
    EXPECT_EQ(game.list_button_fabao[2]->text_in(0)->text, "震");
    EXPECT_EQ(game.list_button_fabao[2]->position, (engine::Vec2{371, 0}));
    EXPECT_EQ(game.list_button_fabao[7]->position, (engine::Vec2{-268, 243}));
    EXPECT_EQ(game.globe.list_button_rizhi[0]->text_in(0)->text, "");

    // The battlefield: eight fighters at their spots, then the special one.
    ASSERT_EQ(game.list_button_battle.size(), 9u);
    EXPECT_EQ(game.list_button_battle[0]->position, (engine::Vec2{-235, 190}));
    EXPECT_EQ(game.list_button_battle[7]->position, (engine::Vec2{325, -130}));
    EXPECT_EQ(game.list_button_battle[8]->position, (engine::Vec2{100, 100}));
    for (engine::Node* slot : game.list_button_battle) EXPECT_TRUE(has_needs(*slot, battle_slot_template.needs));

    // Lists collected from the scene.
    EXPECT_EQ(game.list_button_chengjiu.size(), 2u);
    EXPECT_EQ(game.list_button_dituda.size(), 5u);
    EXPECT_EQ(game.list_image_dituda.size(), 2u);
    EXPECT_FALSE(game.list_button_dituxiao.empty());
    EXPECT_EQ(game.globe.list_baoxiang, std::vector<engine::Node*>{&game.at(chest_comparison_panel)});
    EXPECT_EQ(game.menu.list_button_caidan.size(), 6u);
    EXPECT_EQ(game.menu.list_button_caidan_anniu.size(), 5u);

    // A row whose feature gave an action has that one action.
    EXPECT_EQ(game.list_button_kuang[0]->button->listener_count(), 1u);
    EXPECT_EQ(game.list_button_juese[0]->button->listener_count(), 1u);
}

TEST_F(StartUpTest, RowsHandTheirIndexToTheActionAFeatureGave) {
    TestClient client(device, server.port());
    denglu& game = client.game();
    // Rows of the test's own, so no feature has given them an action yet.
    std::vector<std::unique_ptr<engine::Node>> nodes;
    std::vector<engine::Node*> rows, unwired;
    // The first 40 nodes go into the list that gets an action and the other 40 into the one that
    // does not. Each needs a button, as that is what listeners attach to.
    for (int i = 0; i < 80; ++i) {
        engine::Node& node = *nodes.emplace_back(std::make_unique<engine::Node>("row"));
        node.button.emplace();
        (i < 40 ? rows : unwired).push_back(&node);
    }
    std::vector<int> tapped;
    // The action is given before the wiring, because wiring attaches a listener only to rows that
    // have an action by then. Both calls take the same list, and the row number passed on is the
    // place in it.
    game.on_row_tap(rows, [&tapped](int row) { tapped.push_back(row); });
    game.wire_row_taps(rows, "rows");
    // Rows 3 and 39 show that each listener carries its own index, up to the last row, and not one
    // shared value.
    rows[3]->button->click();
    rows[39]->button->click();
    EXPECT_EQ(tapped, (std::vector<int>{3, 39}));

    game.wire_row_taps(unwired, "unwired");  // no action given: nothing attached
    EXPECT_EQ(unwired[0]->button->listener_count(), 0u);
}

TEST_F(StartUpTest, MenuEntriesAskForTheirListingsWhenTheyOpen) {
    TestClient client(device, server.port());
    denglu& game = client.game();
    std::vector<int> redrawn;
    // The redraw hook is replaced by a recorder before the first tap, so a redraw is seen as its
    // style number and nothing is drawn.
    game.wuqi_dis = [&redrawn](int style) { redrawn.push_back(style); };

    client.tap(dungeon_menu_button);
    client.tap(dungeon_menu_button);  // the second press closes the entry and asks for nothing
    EXPECT_EQ(game.menu.caidan_xz, -1);
    client.tap(skins_menu_button);
    client.tap(artifacts_menu_button);
    client.tap(heroes_menu_button);
    client.tap(backpack_menu_button);
    // Six taps give five requests, in the order of the taps, since the closing one sends nothing.
    // The comparison covers the trailing separators too, and their number differs between
    // requests.
    EXPECT_EQ(client.sent(), (std::vector<std::string>{"get_fuben||", "get_pifu|||", "get_shenqi||", "get_juese||",
                                                        "get_baodi||"}));
    // One redraw, with style 0, over the whole sequence: the other entries must not trigger it.
    EXPECT_EQ(redrawn, std::vector<int>{0});
    EXPECT_EQ(game.menu.caidan_xz, 0);
}

}  // namespace
}  // namespace pq::app
