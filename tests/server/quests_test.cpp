// Quests, the experience pool, achievements and membership over a real connection and
// database: progress counted from what the player does, claims made once, and the daily
// quests and exchanges turning over at the game day's midnight.
#include <gtest/gtest.h>

#include "test_player.hpp"

namespace pq::server::testing {
namespace {

// The two constants lie 64000 seconds apart, which is 17 h 46 min 40 s, so 06:13:20 plus that is
// exactly 24:00. The tests below step to one second before the second value and onto it, so it
// must stay an exact day boundary.
constexpr std::int64_t quest_start_time = 1'700'000'000;  // 06:13 of a day, China time
constexpr std::int64_t next_midnight = 1'700'064'000;  // 00:00 of the next, China time

using QuestsTest = ServerTest;

// Discards pushed lines until the connection falls quiet. Without it, a push left over from an
// earlier action would be taken for the answer to the next ask() or next().
void drain_quest_lines(TestPlayer& player) {
    while (!player.silent()) {
    }
}

TEST_F(QuestsTest, TheMainQuestCountsWhatThePlayerDoesAndIsClaimedOnce) {
    // Both extras are patched into the first main quest because the reward text, the membership
    // and the double-reward minutes expected below all come from this one entry.
    start_with("quests.json", [](nlohmann::json& quests) {
        quests["main"][0]["reward"]["member_days"] = 3;
        quests["main"][0]["reward"]["double_minutes"] = 30;
    });
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_renwu_zx"), "get_renwu_zx|选择一个职业|0/1|500金币 100经验 会员3天 双倍30分钟");
    EXPECT_EQ(player.ask("zhuxian_renwu"), "xinxi|任务还没完成");
    EXPECT_EQ(player.ask("get_huiyuan"), "get_huiyuan|0");

    // Choosing a profession is the event the first quest counts. How many lines it pushes is not
    // under test, so they are drained before the progress is asked for.
    player.send("genggai_zhiye|2");
    drain_quest_lines(player);
    EXPECT_EQ(player.ask("get_renwu_zx"), "get_renwu_zx|选择一个职业|1/1|500金币 100经验 会员3天 双倍30分钟");
    // A claim answers first, then pushes the next quest, then the changed labels, in the order
    // read here. The gold label of 5500 is the starting 5000 plus the reward of 500.
    EXPECT_EQ(player.ask("zhuxian_renwu"), "zx_lingqu");
    EXPECT_EQ(player.next(), "get_renwu_zx|强化1次装备|0/1|1000金币 强化石×5");
    // Every label the reward changed: gold, membership, double rewards, experience.
    EXPECT_EQ(player.next(), "jb_b|5500");
    EXPECT_EQ(player.next(), "get_ggt|10|3");       // a member now, for three days
    EXPECT_EQ(player.next(), "shuangbei|30");       // minutes of double rewards
    EXPECT_EQ(player.next(), "now_jy|2|60|40");  // 100 experience: one level and 40
    drain_quest_lines(player);
    EXPECT_EQ(player.ask("zhuxian_renwu"), "xinxi|任务还没完成");  // the next one, not the same twice
    EXPECT_EQ(player.ask("get_huiyuan"), "get_huiyuan|3");
    EXPECT_EQ(player.ask("get_ggt"), "get_ggt|10|3");

    // The double reward runs down on the server's clock and shows at the next sign-in.
    server->set_time(quest_start_time + 29 * 60 + 1);
    TestPlayer again(server->port(), "甲", TestPlayer::Account::existing);
    const auto& replies = again.sign_in_replies();
    // The 30 minutes were granted at quest_start_time, so 29 min 1 s later 59 seconds remain, and
    // a started minute is shown as 1. The line is searched for because its place among the sign-in
    // replies is not part of the check.
    EXPECT_NE(std::find(replies.begin(), replies.end(), "shuangbei|1"), replies.end());
}

TEST_F(QuestsTest, DailyQuestsTurnOverAtTheGameDaysMidnight) {
    start_with("quests.json", [](nlohmann::json& quests) {
        nlohmann::json& daily = quests["daily"];
        daily["per_day"] = 2;
        daily["refresh_gold"] = 100;
        // Emptying the pool first leaves just the two quests added below. They share goal and
        // reward, so the test can act the same way whichever one is drawn.
        daily["pool"] = nlohmann::json::array();
        for (const char* name : {"文", "武"}) {
            daily["pool"].push_back({{"name", name},
                                     {"text", std::string("选择职业") + name},
                                     {"goal", {{"event", "feature_used"}, {"feature", "profession"}, {"target", 1}}},
                                     {"reward", {{"gold", 50}}}});
        }
    });
    // The clock is set before the player connects, so the first draw already belongs to the day
    // that ends ten seconds later.
    server->set_time(next_midnight - 10);
    TestPlayer player(server->port(), "甲");
    const ReplyFields first = fields_of(player.ask("get_renwu"));
    ASSERT_EQ(first.size(), 5u);
    // An answer to the query is named get_renwu2, while the same record pushed after a claim or an
    // abandoned quest is named get_renwu.
    EXPECT_EQ(first[0], "get_renwu2");
    EXPECT_EQ(first[2], "0/1");
    EXPECT_EQ(first[3], "50金币");
    EXPECT_TRUE(first[4] == "(1/2):文" || first[4] == "(1/2):武") << first[4];
    EXPECT_EQ(player.ask("lingqu_renwu"), "xinxi|任务还没完成");

    player.send("genggai_zhiye|1");
    drain_quest_lines(player);
    EXPECT_EQ(player.ask("lingqu_renwu"), "xinxi|领取成功,获得50金币");
    // The next quest starts at 0/1 although the profession was chosen a moment ago: progress
    // counts from when a quest is handed out, not from the player's past.
    const ReplyFields second = fields_of(player.next());
    EXPECT_EQ(second[0], "get_renwu");
    EXPECT_EQ(second[2], "0/1");
    EXPECT_TRUE(second[4].starts_with("(2/2):")) << second[4];
    EXPECT_EQ(player.next(), "jb_b|5050");
    EXPECT_EQ(player.ask("lingqu_renwu"), "xinxi|任务还没完成");  // claimed once

    // A refresh draws the other quest of the pool.
    EXPECT_EQ(player.ask("shuaxin_renwu"), "xinxi|刷新成功");
    const ReplyFields refreshed = fields_of(player.next());
    // The whole field is compared, position and name together. The refresh costs 100 gold, hence
    // 5050 - 100 = 4950 on the next line.
    EXPECT_NE(refreshed[4], second[4]);
    EXPECT_EQ(player.next(), "jb_b|4950");
    // An abandoned quest still uses up its place in the day's two, so nothing is left to claim or
    // refresh until the day turns.
    EXPECT_EQ(player.ask("fangqi_renwu"), "xinxi|已放弃任务");
    EXPECT_EQ(player.next(), "get_renwu|今日任务已全部完成|-|无|(2/2)");
    EXPECT_EQ(player.ask("lingqu_renwu"), "xinxi|今日任务已全部完成");
    EXPECT_EQ(player.ask("shuaxin_renwu"), "xinxi|今日任务已全部完成");

    server->set_time(next_midnight - 1);
    EXPECT_EQ(player.ask("get_renwu"), "get_renwu2|今日任务已全部完成|-|无|(2/2)");
    // The first second of the new day already counts as the new day: the position returns to 1/2
    // with no new sign-in.
    server->set_time(next_midnight);
    const ReplyFields turned = fields_of(player.ask("get_renwu"));
    EXPECT_EQ(turned[2], "0/1");
    EXPECT_TRUE(turned[4].starts_with("(1/2):")) << turned[4];
}

TEST_F(QuestsTest, TheExperiencePoolOpensAtLevel80ForItsExchangesPerDay) {
    settings.starting_level = 80;
    // The starter items are replaced, not added to, so the player holds exactly 24 of kind 9. At
    // 12 for each exchange that pays for two, and the third must fail.
    write_profile_file(folder / "profile", "starter.json",
                       [](nlohmann::json& starter) { starter["items"] = {{{"kind", 9}, {"count", 24}, {"bound", true}}}; });
    start_with("quests.json", [](nlohmann::json& quests) { quests["experience_pool"]["exchanges_per_day"] = 1; });
    TestPlayer player(server->port(), "甲");
    const ReplyFields pool = fields_of(player.ask("get_jyc"));
    ASSERT_EQ(pool.size(), 3u);
    // The gain is taken from the server's own answer and compared with later lines, so the test
    // does not depend on the configured amount.
    const std::string gain = pool[1];
    EXPECT_GT(std::stoll(gain), 0);
    EXPECT_EQ(pool[2], "1");

    EXPECT_EQ(player.ask("lingqu_jyc"), "lingqu_jyc");
    EXPECT_EQ(player.next(), "get_jyc|" + gain + "|0");
    EXPECT_EQ(player.next(), "wupin_jian|9|1|12");
    EXPECT_EQ(fields_of(player.next()).back(), gain);  // now_jy: the experience it gave
    drain_quest_lines(player);
    // Twelve of the material are still held here, so this refusal can come only from the limit of
    // one exchange a day.
    EXPECT_EQ(player.ask("lingqu_jyc"), "xinxi|今天的兑换次数已经用完了");

    server->set_time(next_midnight);
    EXPECT_EQ(player.ask("get_jyc"), "get_jyc|" + gain + "|1");
    EXPECT_EQ(player.ask("lingqu_jyc"), "lingqu_jyc");
    drain_quest_lines(player);
    // On the third day an exchange is free again but the material is spent (24 - 12 - 12 = 0),
    // which singles out the other refusal.
    server->set_time(next_midnight + 24 * 3600);
    EXPECT_EQ(player.ask("lingqu_jyc"), "xinxi|异界粉尘不够");

    // The starting level applies to accounts made later, so the server is rebuilt with the changed
    // setting and a second account signs up one level short.
    settings.starting_level = 79;
    server.reset();
    start();
    TestPlayer novice(server->port(), "乙");
    EXPECT_EQ(novice.ask("lingqu_jyc"), "xinxi|等级达到80级才能使用经验池");
}

TEST_F(QuestsTest, AchievementsComeInTwoPagesOfTwelve) {
    start();
    TestPlayer player(server->port(), "甲");
    const ReplyFields first = fields_of(player.ask("get_chengjiu|0"));
    // Thirteen fields are the command name and twelve achievements. Index 9 of the second page is
    // therefore the 21st achievement overall, and page numbers outside 0 and 1 are refused.
    ASSERT_EQ(first.size(), 13u);
    EXPECT_EQ(first[1], "初出茅庐[1/10[升到10级 奖励:1000金币");
    const ReplyFields second = fields_of(player.ask("get_chengjiu|1"));
    ASSERT_EQ(second.size(), 13u);
    EXPECT_EQ(second[9], "城主[0/1[建立一座主城 奖励:10000金币");
    EXPECT_EQ(player.ask("get_chengjiu|2"), "xinxi|请求的数据不对");
    EXPECT_EQ(player.ask("get_chengjiu|-1"), "xinxi|请求的数据不对");
}

}  // namespace
}  // namespace pq::server::testing
