// The end of a battle: the activity log's line, the experience label, and the log's 15 lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/ids.hpp"
#include "battle_fixture.hpp"

namespace pq::battle {
namespace {

// The name is set up front because the log lines checked below begin with the player's name.
class SettlementTest : public test_support::BattleTest {
protected:
    SettlementTest() { game.globe.username = "小明"; }
    std::string newest_log_row() { return label(*game.globe.list_button_rizhi.at(0)); }
};

TEST_F(SettlementTest, EachOutcomeWritesItsLine) {
    // A victory carries the experience gained, the new total and the reward text. The total goes
    // to the attribute sheet, not into the log line.
    receive({"bat_js_sb", "bat_js_sl|120|1200/5000|金币+35", "bat_js_sl2|天空之城第8层"});
    EXPECT_THAT(game.globe.rizhi,
                ::testing::ElementsAre(
                    "<color=#B4B4B4><color=#FF0909>小明</color>战斗失败什么都没有获得.</color>",
                    "<color=#B4B4B4><color=#FF0909>小明:</color>战斗胜利,获得经验奖励:<color=#FF0909>120</color>,金币+35</color>",
                    "<color=#B4B4B4><color=#FF0909>小明</color>战斗胜利,<color=#FF0909>天空之城第8层</color></color>"));
    EXPECT_EQ(label(attribute_sheet, 13), "经验:1200/5000");
    // The log is stored oldest first, while the panel shows the newest in row 0.
    EXPECT_EQ(newest_log_row(), game.globe.rizhi.back()) << "the log panel shows it at once";
}

TEST_F(SettlementTest, TheSixteenthLineDropsTheOldest) {
    for (int k = 0; k < 16; ++k) receive({"bat_js_sl2|" + std::to_string(k)});
    ASSERT_EQ(game.globe.rizhi.size(), 15u);
    EXPECT_NE(game.globe.rizhi.front().find(">1</color>"), std::string::npos) << game.globe.rizhi.front();
    EXPECT_NE(game.globe.rizhi.back().find(">15</color>"), std::string::npos);
}

}  // namespace
}  // namespace pq::battle
