// Battles over real connections on a battle clock the test moves: idle hunting and its
// pay, one loop per player whatever the reconnects, the modes and their refusals, the
// world boss every player shares, and the demon-cave rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "net/wire.hpp"
#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

using BattleTest = ServerTest;

/// Every reply that arrives before the line goes quiet.
std::vector<std::string> drain_battle_lines(LineClient& line) {
    std::vector<std::string> replies;
    while (const auto reply = line.next(std::chrono::milliseconds(150))) replies.push_back(*reply);
    return replies;
}
std::vector<std::string> drain_battle_lines(TestPlayer& player) { return drain_battle_lines(player.line()); }

std::size_t count_type(const std::vector<std::string>& replies, std::string_view type) {
    return static_cast<std::size_t>(std::count_if(replies.begin(), replies.end(), [&](const std::string& reply) {
        return fields_of(reply)[0] == type;
    }));
}

/// The last reply of `type`, split.
ReplyFields last_of(const std::vector<std::string>& replies, std::string_view type) {
    for (auto reply = replies.rbegin(); reply != replies.rend(); ++reply)
        if (fields_of(*reply)[0] == type) return fields_of(*reply);
    ADD_FAILURE() << "no " << type << " among " << replies.size() << " replies";
    return {};
}

std::int64_t number(const std::string& text) { return std::stoll(text); }

TEST_F(BattleTest, AFreshAccountHuntsAtASteadyPaceAndIsPaidForEachWin) {
    settings.random_seed = 9;
    start();
    TestPlayer player(server->port(), "甲");
    player.send("bat_start");
    const ReplyFields field = player.until("ss_a");
    ASSERT_GE(field.size(), 4u);  // the character, the pet and one to three monsters
    EXPECT_EQ(field[1], "0[甲[1[1.000[0");   // 风岚 leads formation one
    EXPECT_EQ(field[2], "0[宠物[1[1.000[1");  // 炎彬 formation two
    EXPECT_TRUE(field[3].starts_with("-1[")) << field[3];
    EXPECT_TRUE(player.silent());  // the first action waits for its step

    server->advance(600);
    const auto first = drain_battle_lines(player);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(fields_of(first[0])[0], "bat_s");
    EXPECT_EQ(fields_of(first[0]).size(), 4u);

    server->advance(10 * 60'000);  // ten minutes of idle hunting
    const auto hunted = drain_battle_lines(player);
    const std::size_t battles = count_type(hunted, "ss_a");
    EXPECT_GE(battles, 40u);  // about six a minute in a fitting area, more as the player outgrows it
    EXPECT_LE(battles, 120u);
    EXPECT_GE(count_type(hunted, "bat_js_sl"), battles * 3 / 4);  // the first area is won
    EXPECT_GT(number(last_of(hunted, "jb_b")[1]), 5000);
    EXPECT_GT(number(last_of(hunted, "now_jy")[1]), 1);  // levels gained
    EXPECT_GE(count_type(hunted, "wupin_add") + count_type(hunted, "wupin_add2") + count_type(hunted, "wuqi_add"), 1u);
    const ReplyFields won = last_of(hunted, "bat_js_sl");
    ASSERT_EQ(won.size(), 4u);
    EXPECT_TRUE(won[3].starts_with("金币:")) << won[3];
}

TEST_F(BattleTest, OneLoopPerPlayerWhateverTheStartsAndReconnects) {
    settings.random_seed = 9;  // a fixed draw, so no run of long battles falls below the count
    start();
    std::optional<TestPlayer> player(std::in_place, server->port(), "甲");
    player->send("bat_start");
    player->until("ss_a");
    player->send("bat_start");  // a second start changes nothing
    EXPECT_EQ(player->ask("get_ggt"), "get_ggt|10|-1");
    // One loop sends at most one action per step of 600 ms; a second loop would send more.
    constexpr std::size_t most_actions = 120'000 / 600;
    server->advance(120'000);
    const auto hunted = drain_battle_lines(*player);
    EXPECT_GE(count_type(hunted, "ss_a"), 8u);
    EXPECT_LE(count_type(hunted, "bat_s"), most_actions);

    // The connection drops; the client reconnects and signs in again with login2, which
    // keeps its pair and sends no bat_start of its own.
    const std::string sjs = player->sjs(), szzz = player->szzz();
    player.reset();
    server->advance(120'000);  // nobody is there to fight for
    LineClient again(server->port());
    again.send("login2|甲|pw|1.3");
    again.send("get_ggt|" + sjs + "|" + szzz);
    // Nothing comes for login2 itself but the battle it resumes.
    EXPECT_EQ(fields_of(again.next().value_or(""))[0], "ss_a");
    EXPECT_EQ(fields_of(again.next().value_or(""))[0], "get_ggt");
    server->advance(120'000);
    const auto resumed = drain_battle_lines(again);
    EXPECT_GE(count_type(resumed, "ss_a"), 8u);
    EXPECT_LE(count_type(resumed, "bat_s"), most_actions);
}

TEST_F(BattleTest, AHunterBackFromAwayIsPaidPartOfWhatTheTimeWouldHaveBroughtOnce) {
    start();
    {
        TestPlayer player(server->port(), "甲");
        player.send("bat_start");
        player.until("ss_a");
    }
    // The server sees the connection go before the player is back (else the new sign-in
    // would find the old connection still holding the player, who is then not away).
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Two hours later: 600 battles of the first area's middle level (3), half paid.
    server->set_time(1'700'000'000 + 2 * 3600);
    TestPlayer back(server->port(), "甲", TestPlayer::Account::existing);
    const auto& replies = back.sign_in_replies();
    const auto summary = std::find_if(replies.begin(), replies.end(),
                                      [](const std::string& r) { return r.starts_with("lixian_js|"); });
    ASSERT_NE(summary, replies.end());
    const ReplyFields away = fields_of(*summary);
    ASSERT_EQ(away.size(), 6u);
    EXPECT_EQ(away[1], "7200");
    EXPECT_EQ(away[2], "600");
    EXPECT_EQ(away[3], "6000");  // 600 × 20 × 50%
    EXPECT_EQ(away[4], "5700");  // 600 × (10 + 3 × 3) × 50%
    EXPECT_TRUE(away[5].ends_with("装备x5")) << away[5];  // pieces stop at five
    EXPECT_GE(number(last_of(replies, "jb_b")[1]), 5000 + 5700);  // and what the levels gained unlocked

    // Once only, and a short absence brings nothing.
    const std::string sjs = back.sjs(), szzz = back.szzz();
    back.send("bat_start");
    back.until("ss_a");
    LineClient again(server->port());
    again.send("login2|甲|pw|1.3");
    again.send("get_ggt|" + sjs + "|" + szzz);
    for (const std::string& reply : drain_battle_lines(again)) EXPECT_FALSE(reply.starts_with("lixian_js|")) << reply;
}

/// The gold of a won idle battle's settlement: "金币:G" or "金币:G,drops".
std::int64_t won_gold(const ReplyFields& won) { return number(won[3].substr(won[3].find(':') + 1)); }

class AwayRewardTest : public ServerTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// Where the hunter hunts (the request and the start of its answer): an area, or a demon-cave room.
INSTANTIATE_TEST_SUITE_P(AreaOrCave, AwayRewardTest,
                         ::testing::Values(std::pair("ditu_change|10", "ditu_change|10"),
                                           std::pair("jinru_room|3|0|", "jinru_room|")),
                         [](const auto& info) { return std::string(info.index == 0 ? "Area" : "Cave"); });

TEST_P(AwayRewardTest, PaysHalfOfWhatTheHuntersOwnRecentHuntingEarned) {
    settings.starting_level = 60;
    settings.random_seed = 9;
    start();
    std::int64_t experience = 0, gold = 0, hunted_ms = 0;
    {
        TestPlayer player(server->port(), "甲");
        EXPECT_TRUE(player.ask(GetParam().first).starts_with(GetParam().second));
        player.send("bat_start");
        player.until("ss_a");
        // The stretch measured starts at the first win.
        for (int step = 0; step < 120 && count_type(drain_battle_lines(player), "bat_js_sl") == 0; ++step) server->advance(500);
        const std::int64_t from = server->battle_time();
        server->advance(20 * 60'000);
        const auto hunted = drain_battle_lines(player);
        hunted_ms = server->battle_time() - from;
        for (const std::string& reply : hunted) {
            const ReplyFields won = fields_of(reply);
            if (won[0] != "bat_js_sl") continue;
            experience += number(won[1]);
            gold += won_gold(won);
        }
        ASSERT_GT(experience, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server->set_time(1'700'000'000 + 2 * 3600);
    TestPlayer back(server->port(), "甲", TestPlayer::Account::existing);
    const auto& replies = back.sign_in_replies();
    const auto summary = std::find_if(replies.begin(), replies.end(),
                                      [](const std::string& r) { return r.starts_with("lixian_js|"); });
    ASSERT_NE(summary, replies.end()) << server->stop();
    const ReplyFields away = fields_of(*summary);
    // Two hours of what those twenty minutes earned, half of it (within the last win or so).
    const double hours = 7'200'000.0 / static_cast<double>(hunted_ms);
    EXPECT_NEAR(static_cast<double>(number(away[3])), experience * hours / 2, experience * hours / 2 * 0.05);
    EXPECT_NEAR(static_cast<double>(number(away[4])), gold * hours / 2, gold * hours / 2 * 0.05);
}

TEST_F(BattleTest, AHunterTheStopSendsAwayIsAwayFromThenOn) {
    start();
    {
        TestPlayer player(server->port(), "甲");
        player.send("bat_start");
        player.until("ss_a");
        // The stop closes the connection: the departure waits for a group whose timer
        // has stopped, and is written as the server ends.
        server.reset();
    }
    start();
    server->set_time(1'700'000'000 + 2 * 3600);
    TestPlayer back(server->port(), "甲", TestPlayer::Account::existing);
    const auto& replies = back.sign_in_replies();
    EXPECT_NE(std::find_if(replies.begin(), replies.end(),
                           [](const std::string& r) { return r.starts_with("lixian_js|"); }),
              replies.end());
}

TEST_F(BattleTest, RefusalsAreNoticesAndChangeNothing) {
    start();
    TestPlayer player(server->port(), "甲");
    const std::pair<const char*, const char*> refusals[] = {
        {"lingzhu_bat", "xinxi|等级不够10级"},
        {"yuanzheng_bat", "xinxi|等级不够20级"},
        {"mijing_bat", "xinxi|等级不够30级"},
        {"tiankong_bat", "xinxi|等级不够30级"},
        {"ditu_change|5", "xinxi|等级不够21级"},
        {"ditu_change|30", "xinxi|请求的数据不对"},
        {"ditu_change|x", "xinxi|请求的数据不对"},
        {"zhuansheng", "xinxi|等级达到130级才能转生"},
        {"yuanzheng_xz|0", "xinxi|现在没有可以选择的效果"},
        {"yuanzheng_xz|3", "xinxi|请求的数据不对"},
        {"yuanzheng_buff_cz|", "xinxi|现在没有可以选择的效果"},
        {"jinru_room|1|0|", "xinxi|等级不够10级"},
        {"jinru_room|0|8|", "xinxi|请求的数据不对"},
        {"get_room|20", "xinxi|请求的数据不对"},
        {"zz_faosng|0|3|0|0|130", "xinxi|设置的数值不对"},
        {"zz_faosng|0|1|0|0|129", "xinxi|设置的数值不对"},
        {"bat_sudu|3", "xinxi|没有这个战斗速度"},
        {"zz_faosng|0|4|0|0|130", "xinxi|转生3次后才能使用4倍速度"},
        {"shenqi_bat|0|0", "xinxi|等级不够40级"},
        {"shenqi_bat|39|0", "xinxi|请求的数据不对"},
        {"shenqi_bat|0|3", "xinxi|请求的数据不对"},
        {"shenqi_bat|x|1", "xinxi|请求的数据不对"},
    };
    for (const auto& [request, expected] : refusals) {
        SCOPED_TRACE(request);
        EXPECT_EQ(player.ask(request), expected);
    }
    EXPECT_TRUE(player.silent());
    EXPECT_EQ(player.ask("get_fuben"), "get_fuben|0|1|0|0|0");
    EXPECT_EQ(player.ask("get_lingzhu"), "get_lingzhu|1|狼王");
    EXPECT_EQ(player.ask("get_zhuansheng_bat"), "get_zhuansheng_bat|0]1]0]0]130");
    EXPECT_EQ(player.ask("ditu_change|1"), "ditu_change|1");
    EXPECT_EQ(player.ask("bat_sudu|1"), "xinxi|战斗速度:1倍");
    // The faster paces are earned; the pace button hears the pace still played.
    EXPECT_EQ(player.ask("bat_sudu|2"), "xinxi|转生1次后才能使用2倍速度");
    EXPECT_EQ(player.next(), "bat_sudu|1");
}

bool has_reply(const std::vector<std::string>& replies, std::string_view reply) {
    return std::find(replies.begin(), replies.end(), reply) != replies.end();
}

TEST_F(BattleTest, ThePaceIsThePlayersOwnAndOutlastsTheirSignIn) {
    // Every pace earned from the start: this is about where the pace is kept.
    start_with("battle.json", [](nlohmann::json& battle) { battle["pace"]["speed_rebirths"] = {0, 0, 0}; });
    {
        TestPlayer player(server->port(), "甲");
        EXPECT_TRUE(has_reply(player.sign_in_replies(), "bat_sudu|1"));
        for (const char* bad : {"bat_sudu|3", "bat_sudu|8", "bat_sudu|0", "bat_sudu|x", "bat_sudu|"}) {
            SCOPED_TRACE(bad);
            EXPECT_EQ(player.ask(bad), "xinxi|没有这个战斗速度");
        }
        // Normal pace: the first action comes 600 ms after the battlefield.
        player.send("bat_start");
        player.until("ss_a");
        server->advance(300);
        EXPECT_TRUE(player.silent());
        EXPECT_EQ(player.ask("bat_sudu|2"), "xinxi|战斗速度:2倍");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the server sees the connection go
    TestPlayer back(server->port(), "甲", TestPlayer::Account::existing);
    EXPECT_TRUE(has_reply(back.sign_in_replies(), "bat_sudu|2"));  // the pace button shows it
    EXPECT_EQ(back.ask("get_zhuansheng_bat"), "get_zhuansheng_bat|0]2]0]0]130");  // the panel shows the same pace
    back.send("bat_start");
    back.until("ss_a");
    server->advance(300);
    const auto twice = drain_battle_lines(back);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(fields_of(twice[0])[0], "bat_s");

    // The rebirth-battle panel sets that same pace, tells the pace button when it changed,
    // and the next sign-in brings it.
    EXPECT_EQ(back.ask("zz_faosng|0|4|0|0|130"), "zz_faosng");
    EXPECT_EQ(back.next(), "bat_sudu|4");
    EXPECT_EQ(back.ask("zz_faosng|1|4|0|0|130"), "zz_faosng");
    EXPECT_TRUE(back.silent()) << "the pace stayed";
    TestPlayer elsewhere(server->port(), "甲", TestPlayer::Account::existing);
    EXPECT_TRUE(has_reply(elsewhere.sign_in_replies(), "bat_sudu|4"));
    EXPECT_EQ(elsewhere.ask("bat_sudu|1"), "xinxi|战斗速度:1倍");
    EXPECT_EQ(elsewhere.ask("get_zhuansheng_bat"), "get_zhuansheng_bat|1]1]0]0]130");
}

TEST_F(BattleTest, AnIdleDropIsRecycledWhileItsQualitysSwitchIsOn) {
    settings.random_seed = 9;  // a minute of battles that a level-1 player wins more than once
    start_with("world.json", [](nlohmann::json& world) {
        world["hunting"]["piece_chance_percent"] = 100;
        world["hunting"]["item_chance_percent"] = 0;
        world["hunting"]["piece_quality_weights"] = {1, 0, 0, 0, 0};  // white only
    });
    TestPlayer recycling(server->port(), "甲");
    TestPlayer keeping(server->port(), "乙");
    EXPECT_EQ(recycling.ask("zidong_huishou|0|True"), "zidong_huishou");
    recycling.send("bat_start");
    keeping.send("bat_start");
    recycling.until("ss_a");
    keeping.until("ss_a");
    server->advance(60'000);
    const auto recycled = drain_battle_lines(recycling);
    const auto kept = drain_battle_lines(keeping);
    ASSERT_GE(count_type(recycled, "bat_js_sl"), 2u);
    EXPECT_EQ(count_type(recycled, "wuqi_add"), 0u);
    EXPECT_EQ(count_type(kept, "wuqi_add"), count_type(kept, "bat_js_sl"));
    // The settlement still names what dropped (the price itself is the ledger's, chests_test).
    const ReplyFields won = last_of(recycled, "bat_js_sl");
    ASSERT_EQ(won.size(), 4u);
    // by the name the bag would have shown it under (level 1: 爆裂)
    EXPECT_NE(won[3].find("爆裂"), std::string::npos) << won[3];
}

TEST_F(BattleTest, ModeBattlesInterruptHuntingOneAtATimeAndClimbAFloorPerWin) {
    settings.starting_level = 130;
    start();
    TestPlayer player(server->port(), "甲");
    player.send("bat_start");
    player.until("ss_a");
    EXPECT_EQ(player.ask("lingzhu_bat"), "lingzhu_bat");
    EXPECT_EQ(fields_of(player.next())[0], "ss_a");  // the idle battle gave way
    EXPECT_EQ(player.ask("shijie_battle|"), "xinxi|正在战斗中,请稍后再来");
    server->advance(30'000);
    auto replies = drain_battle_lines(player);
    EXPECT_EQ(last_of(replies, "bat_js_sl2")[1], "第1层胜利,金币:450,强化石x3");
    EXPECT_GE(count_type(replies, "ss_a"), 2u);  // hunting went on after it
    EXPECT_EQ(player.ask("get_lingzhu"), "get_lingzhu|2|树妖之母");

    // The expedition offers three effects after a win and fights on only once one is kept.
    EXPECT_EQ(player.ask("yuanzheng_bat"), "yuanzheng_bat");
    server->advance(30'000);
    replies = drain_battle_lines(player);
    const ReplyFields offer = last_of(replies, "yz_texiao");
    ASSERT_EQ(offer.size(), 4u);
    EXPECT_EQ(player.ask("yuanzheng_bat"), "xinxi|请先选择一个效果");
    player.send("yuanzheng_buff_cz|");
    const ReplyFields refreshed = fields_of(player.next());
    EXPECT_EQ(refreshed[0], "yz_texiao2");
    EXPECT_EQ(player.ask("yuanzheng_xz|1"), "yuanzheng_xz");
    EXPECT_EQ(player.next(), "get_texiao|" + refreshed[2]);
    player.send("get_yuanzheng");
    EXPECT_TRUE(player.next().starts_with("get_yuanzheng|2|"));
    EXPECT_EQ(player.next(), "get_texiao|" + refreshed[2]);
    player.send("yuanzheng_cz");
    EXPECT_EQ(player.next(), "yuanzheng_cz");
    EXPECT_EQ(player.next(), "get_texiao|");

    // Rebirth: back to level 1, the lasting bonus shown, the panel's area taken when a
    // level-1 player may travel there.
    EXPECT_EQ(player.ask("zz_faosng|1|1|0|0|150"), "zz_faosng");
    player.send("zhuansheng");
    replies = drain_battle_lines(player);
    EXPECT_EQ(last_of(replies, "zhuansheng")[1], "0/60");
    EXPECT_EQ(last_of(replies, "level")[1], "1");
    EXPECT_EQ(last_of(replies, "ditu_change")[1], "1");
    EXPECT_EQ(player.ask("get_zs"), "get_zs|10%");
    EXPECT_EQ(player.ask("zhuansheng"), "xinxi|等级达到130级才能转生");
    // One rebirth earns the double pace; the fourfold one needs three.
    EXPECT_EQ(player.ask("bat_sudu|2"), "xinxi|战斗速度:2倍");
    EXPECT_EQ(player.ask("bat_sudu|4"), "xinxi|转生3次后才能使用4倍速度");
    EXPECT_EQ(player.next(), "bat_sudu|2");
}

TEST_F(BattleTest, ARebirthBeyondTheRebornPlayersReachHuntsWhereTheyWin) {
    settings.starting_level = 130;
    settings.random_seed = 9;
    start();
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("zz_faosng|9|1|0|0|130"), "zz_faosng");  // Lv46-50: entered from level 41
    player.send("bat_start");
    player.until("ss_a");
    player.send("zhuansheng");
    const auto reborn = drain_battle_lines(player);
    EXPECT_EQ(last_of(reborn, "ditu_change")[1], "0");
    server->advance(5 * 60'000);
    const auto hunted = drain_battle_lines(player);
    EXPECT_GE(count_type(hunted, "bat_js_sl"), count_type(hunted, "ss_a") * 3 / 4);
}

TEST_F(BattleTest, AnArtifactBattleDropsItsArtifactAndCountsAgainstTheDay) {
    settings.starting_level = 130;
    start_with("relics.json", [](nlohmann::json& relics) { relics["artifacts"]["battles_per_day"] = 2; });
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_huoqu"), "get_huoqu|2");
    player.send("bat_start");
    player.until("ss_a");
    EXPECT_EQ(player.ask("shenqi_bat|4|0"), "shenqi_bat");
    EXPECT_EQ(fields_of(player.next())[0], "ss_a");  // the idle battle gave way
    EXPECT_EQ(player.ask("shenqi_bat|4|0"), "xinxi|正在战斗中,请稍后再来");
    EXPECT_EQ(player.ask("get_huoqu"), "get_huoqu|2");  // counted when it is settled
    server->advance(30'000);
    auto replies = drain_battle_lines(player);
    EXPECT_TRUE(last_of(replies, "bat_js_sl2")[1].starts_with("获得魔法戒X1"));
    EXPECT_GE(count_type(replies, "ss_a"), 2u);  // hunting went on after it
    EXPECT_EQ(player.ask("get_huoqu"), "get_huoqu|1");
    player.send("get_shenqi");
    EXPECT_EQ(net::split_copy(player.until("get_shenqi")[1], ']')[4], "1");

    // Hard gives three.
    EXPECT_EQ(player.ask("shenqi_bat|4|2"), "shenqi_bat");
    server->advance(30'000);
    replies = drain_battle_lines(player);
    EXPECT_TRUE(last_of(replies, "bat_js_sl2")[1].starts_with("获得魔法戒X3"));
    EXPECT_EQ(player.ask("get_huoqu"), "get_huoqu|0");
    EXPECT_EQ(player.ask("shenqi_bat|0|0"), "xinxi|今天的神器战斗次数已经用完了");
}

TEST_F(BattleTest, TheWorldBossIsOneForEveryPlayer) {
    settings.starting_level = 60;
    start_with("world.json", [](nlohmann::json& world) {
        world["world_boss"]["health"] = {{"base", 5'000'000}, {"per_level", 0}};
    });
    TestPlayer first(server->port(), "甲");
    TestPlayer second(server->port(), "乙");
    EXPECT_EQ(first.ask("shijie_battle|"), "shijie_battle");
    const ReplyFields first_field = first.until("ss_a");
    EXPECT_EQ(first_field.back(), "-2[世界Boss[2[1.000[99");
    server->advance(60'000);
    const ReplyFields first_hit = last_of(drain_battle_lines(first), "bat_js_sl2");
    ASSERT_EQ(first_hit.size(), 2u);
    EXPECT_TRUE(first_hit[1].starts_with("对世界Boss造成")) << first_hit[1];
    EXPECT_EQ(first.ask("shijie_battle|"), "xinxi|挑战太频繁了,请稍后再来");

    // The second player meets the boss as the first left it.
    EXPECT_EQ(second.ask("shijie_battle|"), "shijie_battle");
    const ReplyFields second_field = second.until("ss_a");
    EXPECT_NE(second_field.back(), "-2[世界Boss[2[1.000[99");
    EXPECT_TRUE(second_field.back().starts_with("-2[世界Boss[2[0.9")) << second_field.back();
    server->advance(60'000);
    drain_battle_lines(second);
    EXPECT_EQ(first.ask("get_fuben"), "get_fuben|0|1|0|0|0");
    EXPECT_EQ(second.ask("get_fuben"), "get_fuben|0|1|0|0|0");
}

TEST_F(BattleTest, AFelledBossPaysEveryoneWhoHitItAndReturnsStrongerForAll) {
    start_with("world.json", [](nlohmann::json& world) {
        world["world_boss"]["health"] = {{"base", 1}, {"per_level", 0}};
        world["world_boss"]["respawn_seconds"] = 600;
    });
    TestPlayer first(server->port(), "甲");
    TestPlayer second(server->port(), "乙");
    EXPECT_EQ(first.ask("shijie_battle|"), "shijie_battle");
    server->advance(60'000);
    const auto replies = drain_battle_lines(first);
    EXPECT_TRUE(last_of(replies, "bat_js_sl2")[1].ends_with(",击败了世界Boss"));
    EXPECT_EQ(last_of(replies, "xinxi")[1], "世界Boss Lv1被击败了,参与者获得奖励");
    EXPECT_EQ(second.ask("get_fuben"), "get_fuben|600|2|0|0|0");
    EXPECT_EQ(second.ask("shijie_battle|"), "xinxi|世界Boss还没有出现");
    server->set_time(1'700'000'000 + 600);
    EXPECT_EQ(first.ask("get_fuben"), "get_fuben|0|2|0|0|0");
    EXPECT_EQ(second.ask("shijie_battle|"), "shijie_battle");
}

TEST_F(BattleTest, PlayersInARoomSeeEachOtherUntilOneLeaves) {
    settings.starting_level = 20;
    start_with("world.json", [](nlohmann::json& world) { world["caves"]["seats"] = 2; });
    TestPlayer first(server->port(), "甲");
    TestPlayer second(server->port(), "乙");
    TestPlayer third(server->port(), "丙");
    EXPECT_EQ(first.ask("jinru_room|1|3|"), "jinru_room|甲[1.000");
    EXPECT_EQ(first.ask("jinru_room|1|3|"), "xinxi|你已经在这个房间里了");
    EXPECT_EQ(second.ask("jinru_room|1|3|口令"), "jinru_room|甲[1.000|乙[1.000");
    EXPECT_EQ(first.next(), "jinru_room|甲[1.000|乙[1.000");
    EXPECT_EQ(third.ask("jinru_room|1|3|"), "xinxi|房间已满");
    EXPECT_EQ(third.ask("get_room|1"), "get_room|0[2|0[1|0[3|2[2|0[1|0[3|0[2|0[1");
    const ReplyFields detail = fields_of(third.ask("get_roomxq|1|3"));
    EXPECT_EQ(detail.back(), "2阶魔洞 4房");
    EXPECT_EQ(first.ask("ditu_change|0"), "ditu_change|0");
    EXPECT_EQ(second.next(), "jinru_room|乙[1.000");

    // Hunting in a room fights its guard and elites.
    second.send("bat_start");
    const ReplyFields field = second.until("ss_a");
    EXPECT_TRUE(field[3].starts_with("-1[魔洞守卫[0[")) << field[3];
    EXPECT_TRUE(field[4].starts_with("-1[魔洞精英[2[")) << field[4];
}

}  // namespace
}  // namespace pq::server::testing
