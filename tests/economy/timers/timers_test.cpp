// The ready timers: the board's order and announcements, the day's turn, and the panel
// with its countdowns and the notifications the player switched on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/mines/ids.hpp"
#include "economy/screen_checks.hpp"
#include "economy/timers/ids.hpp"

namespace pq::economy::timers {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixed ticks in one second, so that step_fixed(n * second) moves a countdown by n seconds.
constexpr int second = engine::Clock::fixed_ticks_per_second;

TEST(ReadyBoard, ListsSoonestFirstReplacesByKeyAndAnnouncesEachOnce) {
    engine::Clock clock;
    ReadyBoard board(clock);
    // The key is the kind together with the id: slot 1 and occupation 1 stand side by side, while
    // the second set for slot 1 replaces the first. Four calls therefore leave three items.
    board.set(ReadyKind::slot_matures, 1, "甲", 10);
    board.set(ReadyKind::occupation_open, 1, "甲", 3);
    board.set(ReadyKind::slot_matures, 2, "乙", 0);
    board.set(ReadyKind::slot_matures, 1, "甲", 5);  // searched again: replaces the first
    ASSERT_EQ(board.items().size(), 3u);
    // Slot 1 now counts from 5 instead of 10, so the order by time left is 0, 3, 5.
    EXPECT_EQ(board.items()[0].what, "乙");
    EXPECT_EQ(board.seconds_left(board.items()[1]), 3);
    EXPECT_EQ(board.seconds_left(board.items()[2]), 5);
    EXPECT_THAT(board.take_newly_ready(), IsEmpty()) << "ready when it was learned: nothing to announce";

    // The one extra tick tells rounding up from rounding down: just under a second is left of the
    // 3, and it must read 1, not 0.
    clock.step_fixed(2 * second + 1);
    EXPECT_EQ(board.seconds_left(board.items()[1]), 1) << "rounded up";
    // Now 3 seconds and a tick have passed, beyond the occupation's 3 but short of slot 1's 5, so
    // one item is newly ready.
    clock.step_fixed(second);
    const std::vector<ReadyItem> ready = board.take_newly_ready();
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].kind, ReadyKind::occupation_open);
    EXPECT_THAT(board.take_newly_ready(), IsEmpty());
    // An announced item stays on the board, and its time left stops at 0 instead of going
    // negative.
    EXPECT_EQ(board.seconds_left(board.items()[1]), 0);

    board.remove(ReadyKind::slot_matures, 1);
    EXPECT_EQ(board.find(ReadyKind::slot_matures, 1), nullptr);
    EXPECT_NE(board.find(ReadyKind::occupation_open, 1), nullptr);
}

TEST(ReadyBoard, AFullBoardDropsTheLatestButKeepsTheDaysTurn) {
    engine::Clock clock;
    ReadyBoard board(clock);
    board.set(ReadyKind::daily_reset, 0, "日常任务", 100000);
    // The slots fall due after 100 to 119 seconds, all before the daily reset at 100000. Dropping
    // simply the latest item would lose the reset first; slot 19 has to go instead.
    for (int k = 0; k < 20; ++k) board.set(ReadyKind::slot_matures, k, "矿" + std::to_string(k), 100 + k);
    ASSERT_EQ(board.items().size(), ReadyBoard::capacity);
    EXPECT_NE(board.find(ReadyKind::daily_reset, 0), nullptr);
    EXPECT_NE(board.find(ReadyKind::slot_matures, 0), nullptr);
    EXPECT_EQ(board.find(ReadyKind::slot_matures, 19), nullptr);
}

TEST(ReadyTimersText, TheDayTurnsAtMidnightInUtcPlus8AndCountdownsReadAsAClock) {
    // Midnight in UTC+8 is 16:00 UTC, so unix time 0 still has 16 * 3600 = 57600 seconds to go.
    // The result runs from 1 to 86400 and is never 0, as the exact turn already counts to the next
    // one.
    const struct {
        std::int64_t unix;
        std::int64_t left;
    } turns[] = {
        {0, 16 * 3600},               // 08:00 in UTC+8
        {16 * 3600, 24 * 3600},       // exactly the turn: a whole day to the next
        {16 * 3600 - 1, 1},
        {1798732800, 24 * 3600},      // 2027-01-01 00:00 in UTC+8
        {1798732800 - 2, 2},
    };
    for (const auto& t : turns) EXPECT_EQ(ReadyTimers::seconds_to_day_turn(t.unix), t.left) << t.unix;

    // Zero reads as a word, not as 00:00:00. Hours are neither wrapped into days nor cut to two
    // digits: 360061 seconds give 100:01:01.
    EXPECT_EQ(ReadyTimers::countdown_text(0), "已就绪");
    EXPECT_EQ(ReadyTimers::countdown_text(59), "00:00:59");
    EXPECT_EQ(ReadyTimers::countdown_text(28800), "08:00:00");
    EXPECT_EQ(ReadyTimers::countdown_text(100 * 3600 + 61), "100:01:01");
}

// Drives the timers through the real screen: server lines arrive by receive, the player acts by
// tap, and time moves by pass.
class ReadyTimersTest : public test_support::ScreenTest {
protected:
    ReadyTimers& panel = economy.timers.panel;
    engine::Clock& clock = game.scene.clock();
    engine::RecordingPlatform& platform = device.platform;
    // The parameter hides the inherited function of the same name, hence this->.
    std::string row(std::size_t k, std::size_t label) { return this->label(at(ready_rows).child(k), label); }

    /// Real time passing: the ticks, and the date with them.
    void pass(int seconds) {
        // Goes second by second, not in one jump, so the date and the ticks stay together and
        // whatever acts once a second gets its turn at each one.
        for (int s = 0; s < seconds; ++s) {
            platform.now += 1;
            clock.step_fixed(second);
        }
    }

    /// Signed in three seconds before the day's turn, with field 1's slot opened: it matures
    /// in 10 seconds and can be fought for in 20.
    void sign_in_and_open_a_slot() {
        // 1798732800 is a day's turn, as the table above shows, so 3 seconds remain at sign-in.
        platform.now = 1798732800 - 3;
        receive({"login|s1|s2|玩家一"});
        tap(mines::mines_button);
        receive({"get_tian|31[张三的灵矿[2"});
        tap(*game.list_button_kuang[0]);
        receive({"get_kuang_xq|2|张三|玩家一|10|20"});
        sent();
        // When the helper returns, this second is used up: 2 remain to the day's turn, 9 to
        // maturing and 19 to the fight.
        pass(1);
    }
};

TEST_F(ReadyTimersTest, TheListCountsDownWhatTheServerSaidAndTheDaysTurn) {
    sign_in_and_open_a_slot();
    tap(ready_timers_button);
    EXPECT_TRUE(shown(ready_timers_panel));
    ASSERT_EQ(at(ready_rows).children().size(), 3u);
    EXPECT_EQ(row(0, 0), "日常任务重置");
    EXPECT_EQ(row(1, 0), "灵矿成熟 张三的灵矿");
    EXPECT_EQ(row(1, 1), "00:00:09");
    EXPECT_EQ(row(2, 0), "可以占领 张三的灵矿");
    EXPECT_EQ(row(2, 1), "00:00:19");

    // The day's turn was 2 seconds away and is now 2 seconds past, so the next is 86398 seconds
    // off, 23:59:58, and its row moves from first to last.
    pass(4);
    // The open panel is redrawn once a second, so it may show the second before.
    EXPECT_THAT(row(0, 1), AnyOf("00:00:05", "00:00:06"));
    EXPECT_EQ(row(2, 0), "日常任务重置") << "the day turned and its next turn is listed";
    EXPECT_TRUE(row(2, 1).starts_with("23:59:5")) << row(2, 1);
    pass(6);
    EXPECT_EQ(row(0, 1), "已就绪");

    // A search starts the maturing over; a harvest takes the slot off.
    receive({"kuang_ss|1"});
    // Closing and reopening draws the rows afresh with no time passing, so the restarted countdown
    // can be checked at its exact start.
    tap(ready_timers_panel);
    tap(ready_timers_button);
    EXPECT_EQ(row(0, 0), "可以占领 张三的灵矿");
    EXPECT_EQ(row(1, 0), "灵矿成熟 张三的灵矿");
    EXPECT_EQ(row(1, 1), "08:00:00");
    receive({"kuang_sh"});
    // The panel is already open here, so the row goes only with the next redraw, a second later.
    pass(1);
    ASSERT_EQ(at(ready_rows).children().size(), 2u);
    EXPECT_EQ(row(1, 0), "日常任务重置");
}

TEST_F(ReadyTimersTest, NotificationsAreRaisedOnlyForTheKindsSwitchedOnAndTheSwitchesAreKept) {
    EXPECT_EQ(label(notice_switches[0], 1), "关");
    at(notice_switches[0]).toggle->set_on(true);
    at(notice_switches[2]).toggle->set_on(true);
    EXPECT_EQ(label(notice_switches[0], 1), "开");
    EXPECT_EQ(device.stored().get_int("notify_slot_matures"), 1);
    EXPECT_EQ(device.stored().get_int("notify_occupation_open"), 0);

    sign_in_and_open_a_slot();
    // With the helper's own second this makes 12 since the slot was opened: the day turns after 3
    // and the slot matures after 10, which is the order expected below.
    pass(11);
    EXPECT_THAT(platform.notifications, ElementsAre("日常任务重置: 已就绪", "灵矿成熟: 张三的灵矿"))
        << "the cooldown's end was not asked for";

    at(notice_switches[0]).toggle->set_on(false);
    EXPECT_EQ(device.stored().get_int("notify_slot_matures"), 0);
}

TEST_F(ReadyTimersTest, NothingIsListedBeforeSignInAndTimesWrittenOtherwiseAreLeftOut) {
    pass(3);
    tap(ready_timers_button);
    EXPECT_TRUE(at(ready_rows).children().empty());
    receive({"get_tian|31[张三的灵矿[2"});
    tap(*game.list_button_kuang[0]);
    // The maturing time is words instead of a number and gives no item; the 0 is a number and
    // gives one that is open at once.
    receive({"get_kuang_xq|2|张三|李四|两小时|0"});
    ASSERT_EQ(economy.timers.board.items().size(), 1u);
    EXPECT_EQ(economy.timers.board.items()[0].kind, ReadyKind::occupation_open);
}

TEST_F(ReadyTimersTest, EveryControlIsInTheSceneAndHasItsOneAction) {
    expect_declared(all_timer_controls);
    expect_one_action(ready_timers_button);
    expect_one_action(ready_timers_panel);
    for (const ControlId& control : notice_switches) {
        engine::Node& node = at(control);
        ASSERT_TRUE(node.toggle) << control.name;
        EXPECT_EQ(node.toggle->listener_count(), 1u) << control.name;
        const int clicks = sound.clicks;
        // Flipping the current value makes sure there is a change, since set_on with the same
        // value runs no action.
        node.toggle->set_on(!node.toggle->is_on());
        EXPECT_EQ(sound.clicks, clicks + 1) << control.name;
    }
}

}  // namespace
}  // namespace pq::economy::timers
