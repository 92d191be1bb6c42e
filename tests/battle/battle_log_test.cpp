// The battle log: each action told as a line with the fighters' names, the last three
// battles kept, and the panel that shows them newest first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/ids.hpp"
#include "battle_fixture.hpp"

namespace pq::battle {
namespace {

using ::testing::ElementsAre;

// Feeds battle lines through the whole client and reads the result twice: from the log's own data
// and from the rows of the panel.
class BattleLogTest : public test_support::BattleTest {
protected:
    // A reference, so each look at it sees the log as it stands after the latest lines.
    const BattleLog& log = battle.log;
    std::vector<std::string> panel_rows() {
        std::vector<std::string> texts;
        for (engine::Node* row : battle.log_panel.rows) texts.push_back(label(*row));
        return texts;
    }
};

TEST_F(BattleLogTest, ActionsReadAsLinesWithTheFightersNames) {
    // The first name carries a colour tag, which the log must drop. The five actions become seven
    // lines: the second hits two targets, and the third adds a line for the -3 that falls back on
    // the attacker.
    receive({"ss_a|1[<color=#FF0000>甲</color>[1[1.0[0|1[乙[0[1.0[1|-1[狼[2[1.0[1|-1[蛛[0[1.0[2",
             "bat_s|0|2|123]1.0]0.4]1]0]",
             "bat_s|1|2[3|10[20]1.0]0[0.5]0]0]5[0",
             "bat_s|2|0|7]0.9]0.8]0]-3]",
             "bat_s|3|3|]1.0]1.0]0]25]",
             "bat_s|0|9|1]1]1]0]0]",
             "bat_js_sl|120|120/500|金币+35"});
    ASSERT_EQ(log.battles().size(), 1u);
    // In the second action the health 0 of the first target adds "倒下" and the 5 adds the extra
    // damage. A gain of 25 without damage reads as healing, and target 9, which does not exist,
    // becomes "?".
    EXPECT_THAT(log.battles()[0].lines,
                ElementsAre("甲 攻击 狼 造成 123 伤害, 暴击", "乙 攻击 狼 造成 10 伤害, 法伤 5, 狼 倒下",
                            "乙 攻击 蛛 造成 20 伤害", "狼 攻击 甲 造成 7 伤害", "狼 受到 3 反伤", "蛛 恢复 25 生命", "甲 攻击 ? 造成 1 伤害"));
    EXPECT_EQ(log.battles()[0].outcome, "战斗胜利, 经验 120, 金币+35");
}

TEST_F(BattleLogTest, TheLastThreeBattlesAreKeptAndShownNewestFirst) {
    // Battle 0 is pushed out by the fourth. Battle 1 is lost, 2 is won, and 3 gets no settlement,
    // so it still counts as running.
    for (int k = 0; k < 4; ++k) {
        receive({"ss_a|1[甲" + std::to_string(k) + "[1[1.0[0|-1[狼[2[1.0[1", "bat_s|0|1|5]1]0.5]0]0]"});
        if (k < 3) receive({k == 1 ? "bat_js_sb" : "bat_js_sl2|金币+1"});
    }
    ASSERT_EQ(log.battles().size(), 3u);
    battle.log_panel.open();
    EXPECT_TRUE(shown(battle_log_panel));
    // The headings number the battles that are kept, so "甲1", fought second, stands under number
    // 1.
    EXPECT_THAT(panel_rows(), ElementsAre("<color=#F2C14E>第3场 · 进行中</color>", "甲3 攻击 狼 造成 5 伤害",
                                          "<color=#F2C14E>第2场 · 战斗胜利, 金币+1</color>", "甲2 攻击 狼 造成 5 伤害",
                                          "<color=#F2C14E>第1场 · 战斗失败</color>", "甲1 攻击 狼 造成 5 伤害"));
    tap(battle_log_panel);
    EXPECT_FALSE(shown(battle_log_panel));
    tap(battle_log_button);
    // Three headings and three lines make 6; rows left from the first opening would make it 12.
    EXPECT_EQ(at(battle_log_lines).child_count(), 6u) << "rebuilt, not appended";
}

TEST_F(BattleLogTest, ABattleKeepsAtMostItsFirstLines) {
    receive({"ss_a|1[甲[1[1.0[0|-1[狼[2[1.0[1"});
    // Each of these actions makes one line, ten more than a battle may hold.
    std::vector<std::string> actions(BattleLog::lines_per_battle + 10, "bat_s|0|1|1]1]1]0]0]");
    receive(actions);
    EXPECT_EQ(log.battles().back().lines.size(), BattleLog::lines_per_battle);
}

}  // namespace
}  // namespace pq::battle
