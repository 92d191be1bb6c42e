// The chest's two countdowns on the fixed tick, and how the chest's replies arm them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chest_fixture.hpp"
#include "ui/parts_of.hpp"

namespace pq::chest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

// The seconds shown are the ticks left divided by 50 and rounded down, and the label is written
// after the tick has been counted. Tick 1 leaves 399, so 7; tick 50 leaves 350, still 7; tick 51
// leaves 349, so 6; from tick 351 on fewer than 50 are left, so 0.
TEST_F(ChestTest, AnEightSecondCountdownShowsSevenFirstAndZeroForItsLast49Ticks) {
    game.globe.sz_bx = 8;
    receive({"get_fabao|3|40|100"});
    ASSERT_EQ(countdowns.kai_bx, 400);
    // Reading the sent lines also empties them, so the checks in the loop see just what the ticks
    // send.
    sent();
    for (int t = 1; t <= 400; ++t) {
        tick();
        const std::string shown = label(opening_countdown_label);
        const char* expected = t == 1 || t == 50 ? "还有7秒系统将自动开箱子"
                               : t == 51         ? "还有6秒系统将自动开箱子"
                               : t == 350        ? "还有1秒系统将自动开箱子"
                               : t > 350 && t < 400 ? "还有0秒系统将自动开箱子"
                                                    : nullptr;
        if (expected != nullptr) {
            ASSERT_EQ(shown, expected) << "tick " << t;
        }
        // The last tick is left out because the opening goes out on it, when the count reaches 0.
        if (t < 400) {
            ASSERT_THAT(sent(), IsEmpty()) << "tick " << t;
        }
    }
    EXPECT_EQ(label(opening_countdown_label), "系统正在箱子");
    EXPECT_THAT(sent(), ElementsAre(line("kai_baoxiang|")));
    tick(60);
    EXPECT_THAT(sent(), IsEmpty());  // it opened once and stopped
}

TEST_F(ChestTest, TheChestRepliesArmTheCountdownsAsTheSettingSays) {
    // Both countdowns run when the reply comes; the tick that handles it counts them down
    // once before the handler runs.
    const struct {
        const char* reply;
        int sz_bx;
        int raised_to;
        int kai_bx;
        int bx_djs;
    } cases[] = {
        {"get_fabao|1|0|10", 8, 8, 400, 0},
        {"get_fabao|1|0|10", 0, 1, 50, 0},  // below 1 counts as 1, and stays 1
        {"get_fabao|1|0|10", -3, 1, 50, 0},
        {"get_fabao|1|0|10", 10000, 10000, 122, 76},  // never: both run on
        {"get_fabao2|1]2]3", 5, 5, 250, 0},
        {"get_fabao2|1]2]3", 10000, 10000, 122, 0},  // never: only the discard stops
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply + std::string(" with ") + std::to_string(c.sz_bx));
        game.globe.sz_bx = c.sz_bx;
        // 123 and 77 are no multiples of 50, so a countdown left running is told from a freshly
        // armed one: it reads 122 or 76 after its one tick.
        countdowns.kai_bx = 123;
        countdowns.bx_djs = 77;
        receive({c.reply});
        EXPECT_EQ(game.globe.sz_bx, c.raised_to);
        EXPECT_EQ(countdowns.kai_bx, c.kai_bx);
        EXPECT_EQ(countdowns.bx_djs, c.bx_djs);
    }
}

// Effect 6 is step 7 (6 % 8 + 1), one short of the threshold of 8. The setting 0 is raised to 1,
// which gives 1 * 50 ticks.
TEST_F(ChestTest, AnUnworthyItemIsDiscardedFiftyTicksAfterTheComparisonWhenTheSettingIsZero) {
    game.globe.sz_fq = 0;
    game.globe.sz_bx = 8;
    receive({"get_fabao|1|0|10"});
    receive({"kai_baoxiang|1[1[1[5[5[5[5[5^6]1[1[1[5[5[5[5[5^"});
    EXPECT_EQ(game.globe.sz_fq, 1);
    EXPECT_EQ(countdowns.kai_bx, 0);  // the opening waits for the next chest reply
    ASSERT_EQ(countdowns.bx_djs, 50);
    sent();
    tick(49);
    EXPECT_EQ(label(choice_countdown_label), "还有0秒系统将自动做选择");
    EXPECT_THAT(sent(), IsEmpty());
    tick();
    EXPECT_EQ(label(choice_countdown_label), "系统正在做出选择");
    EXPECT_THAT(sent(), ElementsAre(line("fangqi")));
}

// The two rows wait for different reasons: effect 7 is step 8 and meets the threshold, while
// effect 6 falls short but the setting 10000 means never discard.
TEST_F(ChestTest, AWorthyItemOrANeverSettingWaitsForThePlayer) {
    const struct {
        const char* effects;
        int sz_fq;
    } cases[] = {{"7", 8}, {"6", 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effects);
        game.globe.sz_fq = c.sz_fq;
        countdowns.kai_bx = 300;
        receive({"kai_baoxiang|1[1[1[5[5[5[5[5^" + std::string(c.effects) + "]1[1[1[5[5[5[5[5^"});
        EXPECT_EQ(label(choice_countdown_label), "等待玩家选择");
        EXPECT_EQ(countdowns.bx_djs, 0);
        EXPECT_GT(countdowns.kai_bx, 0);  // opening by hand does not stop the opening countdown
    }
}

TEST_F(ChestTest, WithNothingWornTheChestDecidesNothing) {
    // The marker text shows that the handler leaves the label alone, not merely that it writes the
    // same words again.
    ui::set_label(at(choice_countdown_label), 0, "before");
    receive({"kai_baoxiang|1[1[1[5[5[5[5[5^6]"});
    EXPECT_EQ(label(choice_countdown_label), "before");
    EXPECT_EQ(countdowns.bx_djs, 0);
}

TEST_F(ChestTest, EquippingOrDiscardingByHandLeavesTheDiscardCountdownRunning) {
    // Three seconds arm 150 ticks, enough for the countdown to be still running after both taps.
    game.globe.sz_fq = 3;
    receive({"kai_baoxiang|1[1[1[5[5[5[5[5^6]1[1[1[5[5[5[5[5^"});
    sent();
    tap(equip_button);
    tap(discard_button);
    EXPECT_THAT(sent(), ElementsAre(line("zhuangbei"), line("fangqi")));
    EXPECT_GT(countdowns.bx_djs, 0);
    // The chest's next reply is what stops the discard countdown, not the player's own decision.
    receive({"get_fabao2|1"});
    EXPECT_EQ(countdowns.bx_djs, 0);
}

}  // namespace
}  // namespace pq::chest::test
