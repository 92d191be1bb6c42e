// The roster, formations, star-up and conversion over a real connection and database.
#include <gtest/gtest.h>

#include <optional>

#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

// A new account's roster: ids 1..6, 风岚 in formation one, 炎彬 in two (starter.json).
constexpr std::string_view starter_roster = "get_juese|0[0[1|1[0[2|0[0[3|4[0[4|2[0[5|3[1[6";

using HeroesTest = ServerTest;

TEST_F(HeroesTest, ListsTheRosterAndMovesHeroesThroughTheFormations) {
    start();
    TestPlayer player(server->port(), "甲");
    player.send("get_juese");
    EXPECT_EQ(player.next(), starter_roster);
    EXPECT_EQ(player.next(), "shangzheng|1|2");

    // Each tap moves a hero along none → one → two → none, displacing the holder.
    const std::pair<const char*, const char*> taps[] = {
        {"shangzheng|3", "shangzheng|3|2"},
        {"shangzheng|3", "shangzheng|-1|3"},
        {"shangzheng|1", "shangzheng|1|3"},
        {"shangzheng|3", "shangzheng|1|-1"},
        {"shangzheng|99", "xinxi|没有这个角色"},
        {"shangzheng|-4", "xinxi|请求的数据不对"},
    };
    for (const auto& [request, expected] : taps) {
        SCOPED_TRACE(request);
        EXPECT_EQ(player.ask(request), expected);
    }
}

TEST_F(HeroesTest, StarUpTakesTwoFittingMaterialsAndGold) {
    start();
    TestPlayer player(server->port(), "甲");
    TestPlayer other(server->port(), "乙");  // heroes 7..12

    const std::pair<const char*, const char*> refusals[] = {
        {"shengxing_send|1|3|3", "xinxi|同一个角色不能用两次"},
        {"shengxing_send|1|2|4", "xinxi|材料一必须是同名同星的角色"},  // 炎彬 is another kind
        {"shengxing_send|1|3|5", "xinxi|材料二必须是同系同星的角色"},  // 云雷 is thunder, not wind
        {"shengxing_send|1|3|6", "xinxi|材料二必须是同系同星的角色"},  // 韩电 has two stars
        {"shengxing_send|3|1|4", "xinxi|上阵中的角色不能作为材料"},
        {"shengxing_send|1|3|10", "xinxi|没有这个角色"},  // the other player's 风宁
        {"shengxing_send|1|3|x", "xinxi|请求的数据不对"},
    };
    for (const auto& [request, expected] : refusals) {
        SCOPED_TRACE(request);
        EXPECT_EQ(player.ask(request), expected);
    }
    player.send("get_juese");
    EXPECT_EQ(player.next(), starter_roster);  // nothing changed
    player.next();

    player.send("shengxing_send|1|3|4");
    EXPECT_EQ(player.next(), "shengxing_send");
    EXPECT_EQ(player.next(), "shangzheng|1|2");
    EXPECT_EQ(player.next(), "jb_b|4500");
    EXPECT_EQ(player.next(), "get_juese|0[1[1|1[0[2|2[0[5|3[1[6");
    other.send("get_juese");
    EXPECT_EQ(other.next(), "get_juese|0[0[7|1[0[8|0[0[9|4[0[10|2[0[11|3[1[12");
}

TEST_F(HeroesTest, ConversionChangesTheKindOrCostsAStar) {
    start_with("heroes.json", [](nlohmann::json& heroes) { heroes["conversion"]["success_percent"] = 100; });
    {
        TestPlayer player(server->port(), "甲");
        player.send("zhuanhuang_send|4");
        EXPECT_EQ(player.next(), "zhuanhuang_send|ok");
        player.until("get_juese");
        EXPECT_EQ(player.skipped().back(), "jb_b|3000");
        player.send("get_juese");
        const ReplyFields roster = player.until("get_juese");
        EXPECT_NE(roster[4], "4[0[4");  // another kind now
        EXPECT_TRUE(roster[4].ends_with("[0[4")) << roster[4];
    }
    server.reset();
    start_with("heroes.json", [](nlohmann::json& heroes) { heroes["conversion"]["success_percent"] = 0; });
    TestPlayer unlucky(server->port(), "乙");  // heroes 7..12
    EXPECT_EQ(unlucky.ask("zhuanhuang_send|12"), "zhuanhuang_send|s");
    EXPECT_EQ(unlucky.until("get_juese").back(), "3[0[12");  // two stars became one
    EXPECT_EQ(unlucky.ask("zhuanhuang_send|11"), "zhuanhuang_send|s");
    const ReplyFields roster = unlucky.until("get_juese");
    EXPECT_EQ(roster.size(), 6u);  // the one-star hero is gone
    EXPECT_EQ(unlucky.ask("zhuanhuang_send|11"), "xinxi|没有这个角色");
}

}  // namespace
}  // namespace pq::server::testing
