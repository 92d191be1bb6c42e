// The small pushes that write one label each, the advertisement allowance, and what a
// first sign-in shows from them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/ids.hpp"
#include "heroes/ids.hpp"

namespace pq::economy {
namespace {

using ::testing::ElementsAre;
using app::test_support::line;

// Sends short server replies through the client and reads back the labels they write. The tests go
// from single pushes, through the advertisement allowance and its member flag, to a whole sign-in,
// where replies also trigger requests and the answer to one request leads to the next.
class LabelPushesTest : public app::test_support::FeatureTest {};

TEST_F(LabelPushesTest, EachPushWritesItsLabelWithTheTextAsSent) {
    // The leading zeros of 0012 must survive, which they would not if the text were turned into a
    // number and back.
    receive({"jb|0012", "jb_b|12800", "shuangbei|2.5", "jy|3100/5200"});
    EXPECT_EQ(label(hidden_balance_label), "0012");
    EXPECT_FALSE(shown(hidden_balance_label)) << "the second balance stays hidden";
    EXPECT_EQ(label(gold_label), "12800");
    EXPECT_EQ(label(double_reward_label), "双倍:2.5");
    EXPECT_EQ(label(attribute_sheet, 13), "经验:3100/5200");
}

TEST_F(LabelPushesTest, TheAllowanceCountsViewsAndAnyStateButMinusOneIsAMember) {
    const struct {
        const char* reply;
        const char* label;
        int huiyuan_int;
    } cases[] = {
        {"get_ggt|10|-1", "当前剩余广告次数10次", -1},
        {"get_ggt|3|0", "当前剩余广告次数3次", 1},
        {"get_ggt|0|7", "当前剩余广告次数0次", 1},
        {"get_ggt|无限|-1", "当前剩余广告次数无限次", -1},
    };
    // The cases run on one game, so the last row also shows the flag going from 1 back to -1. A
    // count that is not a number is shown as it came.
    for (const auto& c : cases) {
        receive({c.reply});
        EXPECT_EQ(label(ad_allowance_label), c.label) << c.reply;
        EXPECT_EQ(game.huiyuan_int, c.huiyuan_int) << c.reply;
    }
}

TEST_F(LabelPushesTest, AFirstSignInShowsTheGoldTheLevelAndTheAllowanceTheServerSent) {
    // now_jy carries 100 before 0, while the level label shows them the other way round, as 0/100.
    receive({"login|s1|s2|新玩家", "level|1", "jb_b|1000", "now_jy|1|100|0", "get_ggt|10|-1"});
    EXPECT_EQ(label(gold_label), "1000");
    EXPECT_EQ(label(heroes::level_label), "Lv:1 0/100");
    EXPECT_EQ(label(ad_allowance_label), "当前剩余广告次数10次");
    EXPECT_THAT(sent(), ElementsAre(line("get_wupin"), line("get_renwu_zx"), line("bat_start")));

    // The backpack's answer asks for the equipment, whose answer fills the page.
    receive({"get_wupin|1[7[3[1[0[0"});
    EXPECT_THAT(sent(), ElementsAre(line("get_wuqi")));
    receive({"getwuqi|9[12[0[1[2[0[1[0|"});
    EXPECT_EQ(label(heroes::weapon_slot, 0), "星辰武器");
}

}  // namespace
}  // namespace pq::economy
