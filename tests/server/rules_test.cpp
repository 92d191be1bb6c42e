/*
 * Tests the small rules that need neither a connection nor a database: which text may be stored,
 * how failures are counted, how long a sign-in must wait, which connection holds a player's
 * session pair, and when a game day or a membership ends. Where time matters, the caller passes it
 * in, so the tests move through minutes and days without sleeping. Many checks sit exactly on a
 * limit, because whether the limit itself still counts is part of the rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/failure_window.hpp"
#include "server/game/reward_rules.hpp"
#include "server/sign_in_throttle.hpp"
#include "server/sign_ins.hpp"
#include "server/text_rules.hpp"

namespace pq::server {
namespace {

// refusal() returns nothing for acceptable text and otherwise the message for the player, worded
// for the kind of text. The separators used in the protocol's records are refused, and a byte that
// is not valid UTF-8 gets the same message as they do.
TEST(TextRules, RefusesTextThatCannotBecomeARecordField) {
    struct Case {
        TextKind kind;
        std::string text;
        std::optional<std::string_view> expected;
    };
    const std::vector<Case> cases = {
        {TextKind::account_name, "abc", std::nullopt},
        {TextKind::account_name, "", "账号不能为空"},
        {TextKind::account_name, "a[b", "账号不能含有特殊符号"},
        {TextKind::account_name, "a]b", "账号不能含有特殊符号"},
        {TextKind::account_name, "a^b", "账号不能含有特殊符号"},
        {TextKind::account_name, "a;b", "账号不能含有特殊符号"},
        {TextKind::account_name, "a|b", "账号不能含有特殊符号"},
        {TextKind::account_name, "a\xFF", "账号不能含有特殊符号"},
        {TextKind::password, "四个汉字", std::nullopt},  // four characters, twelve bytes
        {TextKind::password, "五个汉字啊", "密码太长了"},
        {TextKind::display_name, "", "名字不能为空"},
        {TextKind::display_name, "名[字", "名字不能含有特殊符号"},
    };
    for (const auto& c : cases) {
        // The limit of 4 counts characters, not bytes: four Chinese characters pass at twelve
        // bytes and five are too long.
        EXPECT_EQ(refusal(c.kind, c.text, 4), c.expected) << c.text;
    }
}

TEST(FailureWindow, BlocksAtTheLimitUntilTheOldestFailureLeavesTheWindow) {
    using namespace std::chrono_literals;
    // Three failures within ten seconds block a key. Those at 0, 4 and 5 s do so from 5 s on; at
    // 10 s the first is exactly as old as the window and no longer counts, leaving two.
    FailureWindow window(3, 10s);
    const auto t0 = FailureWindow::Clock::time_point{} + 1h;

    window.record("abc", t0);
    window.record("abc", t0 + 4s);
    EXPECT_FALSE(window.blocked("abc", t0 + 5s));
    window.record("abc", t0 + 5s);
    EXPECT_TRUE(window.blocked("abc", t0 + 5s));
    EXPECT_FALSE(window.blocked("other", t0 + 5s));
    EXPECT_TRUE(window.blocked("abc", t0 + 9s));
    EXPECT_FALSE(window.blocked("abc", t0 + 10s));  // the first failure has left the window
    window.record("abc", t0 + 11s);
    EXPECT_TRUE(window.blocked("abc", t0 + 11s));  // 4 s, 5 s and 11 s are inside it
    // Forgetting drops the key's whole history at once, although three failures were still inside
    // the window.
    window.forget("abc");
    EXPECT_FALSE(window.blocked("abc", t0 + 11s));
}

TEST(FailureWindow, ForgetsExpiredKeysSoManyAddressesDoNotPileUp) {
    using namespace std::chrono_literals;
    FailureWindow window(2, 1s);
    const auto t0 = FailureWindow::Clock::time_point{} + 1h;
    // The keys arrive one millisecond apart, so about 1000 of the 5000 are younger than the
    // one-second window at the end. The bound of 3000 leaves room for cleaning up in batches but
    // fails if nothing is ever removed.
    for (int i = 0; i < 5000; ++i) window.record("key" + std::to_string(i), t0 + std::chrono::milliseconds(i));
    EXPECT_LT(window.tracked(), 3000u);
}

// The fixture keeps the limits small enough to count by hand: two free failures, then waits from 1
// s doubling up to 8 s, and ten failures for one address, all forgotten after 15 minutes.
class Throttle : public ::testing::Test {
protected:
    using Clock = SignInThrottle::Clock;
    static constexpr auto s = std::chrono::seconds(1);

    SignInThrottle throttle{{.free_failures = 2,
                             .first_delay = std::chrono::seconds(1),
                             .max_delay = std::chrono::seconds(8),
                             .failures_per_address = 10,
                             .window = std::chrono::minutes(15)}};
    const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);

    // Takes the time as an offset from t0, so that the tests can state moments as plain durations.
    Clock::duration wait(const char* account, const char* address, Clock::duration at) {
        return throttle.wait(account, address, t0 + at);
    }
};

TEST_F(Throttle, WaitsDoubleForOneAccountFromOneAddressAfterTheFreeFailures) {
    std::vector<Clock::duration> waits;
    for (int i = 0; i < 7; ++i) {
        const auto at = std::chrono::minutes(i);  // each try once the previous wait is over
        // An attempt counts as a failure as soon as it is made and stays one unless succeeded()
        // takes it back.
        throttle.attempted("victim", "10.0.0.9", t0 + at);
        waits.push_back(wait("victim", "10.0.0.9", at));
    }
    // Attempts one and two are free, the third costs 1 s and each later one doubles it: 2, 4, 8.
    // The seventh would give 16 and is held at 8.
    EXPECT_EQ(waits, (std::vector<Clock::duration>{0 * s, 0 * s, 1 * s, 2 * s, 4 * s, 8 * s, 8 * s}));
    // What is returned is the time still left: 8 s counted from the last attempt, less the 3 s
    // gone by.
    EXPECT_EQ(wait("victim", "10.0.0.9", std::chrono::minutes(6) + 3 * s), 5 * s);

    // The owner from their own address is not slowed, and the right password starts afresh.
    EXPECT_EQ(wait("victim", "10.0.0.1", std::chrono::minutes(6)), 0 * s);
    // Delays belong to the pair of account and address. The seven attempts so far are also below
    // the address limit of ten, so another account from here does not wait.
    EXPECT_EQ(wait("other", "10.0.0.9", std::chrono::minutes(6)), 0 * s);
    throttle.succeeded("victim", "10.0.0.9");
    EXPECT_EQ(wait("victim", "10.0.0.9", std::chrono::minutes(6)), 0 * s);
}

TEST_F(Throttle, FailuresAreForgottenAfterTheWindow) {
    // The fourth failure sets a wait of 2 s, so one second later there is still one to go. At
    // exactly 15 minutes all four are forgotten.
    for (int i = 0; i < 4; ++i) throttle.attempted("abc", "10.0.0.9", t0);
    EXPECT_GT(wait("abc", "10.0.0.9", 1 * s), 0 * s);
    EXPECT_EQ(wait("abc", "10.0.0.9", std::chrono::minutes(15)), 0 * s);
    // With the old failures gone this is a first failure again, and free. Had they still counted,
    // it would be the fifth and cost 4 s.
    throttle.attempted("abc", "10.0.0.9", t0 + std::chrono::minutes(15));
    EXPECT_EQ(wait("abc", "10.0.0.9", std::chrono::minutes(15)), 0 * s) << "counting starts again";

    // At one attempt a minute only about 15 pairs fit in the window at a time, so a count near
    // 5000 would mean that old pairs are kept.
    for (int i = 0; i < 5000; ++i) throttle.attempted("guess" + std::to_string(i), "10.0.0.9", t0 + std::chrono::minutes(16 + i));
    EXPECT_LT(throttle.tracked(), 3000u) << "forgotten pairs do not pile up";
}

TEST_F(Throttle, OneAddressHasABudgetOverAllAccounts) {
    // Each account fails once, which is free for the pair, so the wait that follows can come only
    // from the address total reaching ten.
    for (int i = 0; i < 10; ++i) throttle.attempted("account" + std::to_string(i), "10.0.0.9", t0);
    EXPECT_GT(wait("fresh", "10.0.0.9", 1 * s), 0 * s);
    EXPECT_EQ(wait("fresh", "10.0.0.8", 1 * s), 0 * s);
    EXPECT_EQ(wait("fresh", "10.0.0.9", std::chrono::minutes(15)), 0 * s);
}

TEST_F(Throttle, ARightPasswordTakesItsAttemptOutOfTheAddressBudget) {
    for (int i = 0; i < 9; ++i) throttle.attempted("account" + std::to_string(i), "10.0.0.9", t0);
    // Each round adds one attempt and takes it back, so the total stays at 9. If successes were
    // left in, it would stand at 29 and the next check would find a wait.
    for (int i = 0; i < 20; ++i) {
        throttle.attempted("owner", "10.0.0.9", t0);
        throttle.succeeded("owner", "10.0.0.9");
    }
    EXPECT_EQ(wait("fresh", "10.0.0.9", 1 * s), 0 * s);
    // This is the tenth failure counted for the address. It is also the first for its own pair,
    // which is free, so the wait comes from the address alone.
    throttle.attempted("fresh", "10.0.0.9", t0);
    EXPECT_GT(wait("fresh", "10.0.0.9", 1 * s), 0 * s);
}

TEST(SignIns, ANewSignInReplacesThePairAndMovingKeepsIt) {
    SignIns sign_ins(16, std::chrono::minutes(1));
    const SessionPair first = sign_ins.sign_in(7, 1);
    EXPECT_EQ(first.sjs.size(), 32u);
    EXPECT_EQ(sign_ins.check(7, 1, first.sjs, first.szzz), SignIns::Check::valid);
    // Both halves are right but swapped: each must match in its own place.
    EXPECT_EQ(sign_ins.check(7, 1, first.szzz, first.sjs), SignIns::Check::wrong_pair);
    EXPECT_EQ(sign_ins.check(7, 1, first.sjs, ""), SignIns::Check::wrong_pair);
    // A player with no sign-in at all gets the same answer as one whose pair is held by another
    // connection.
    EXPECT_EQ(sign_ins.check(8, 1, first.sjs, first.szzz), SignIns::Check::elsewhere);

    // Moving hands the existing pair to a new connection without changing it, so the old
    // connection loses it at once. It fails for a player who has no pair.
    ASSERT_TRUE(sign_ins.move_to(7, 2));
    EXPECT_EQ(sign_ins.check(7, 1, first.sjs, first.szzz), SignIns::Check::elsewhere);
    EXPECT_EQ(sign_ins.check(7, 2, first.sjs, first.szzz), SignIns::Check::valid);
    EXPECT_FALSE(sign_ins.move_to(8, 2));

    const SessionPair second = sign_ins.sign_in(7, 3);
    EXPECT_NE(second.sjs, first.sjs);
    // The connection is the right one but the pair is the earlier one, which the new sign-in
    // replaced.
    EXPECT_EQ(sign_ins.check(7, 3, first.sjs, first.szzz), SignIns::Check::wrong_pair);
    EXPECT_EQ(sign_ins.check(7, 3, second.sjs, second.szzz), SignIns::Check::valid);
}

// Four players leave or appear to leave, and each shows one outcome: forgotten after the keep,
// moved to a new connection, not affected, and signed in again.
TEST(SignIns, APairOutlivesItsConnectionForTheKeepAndNoLonger) {
    using namespace std::chrono_literals;
    const SignIns::Clock::time_point t0{};
    SignIns sign_ins(16, 10s);
    sign_ins.sign_in(1, 11);
    const SessionPair kept = sign_ins.sign_in(2, 12);
    sign_ins.sign_in(3, 13);
    sign_ins.sign_in(4, 14);

    sign_ins.left(1, 11, t0);
    sign_ins.left(2, 12, t0 + 1s);
    sign_ins.left(3, 99, t0);  // not the connection holding the pair: nothing kept for it
    sign_ins.left(4, 14, t0 + 2s);
    ASSERT_TRUE(sign_ins.move_to(2, 22));  // reconnected inside the keep
    sign_ins.sign_in(4, 24);               // signed in afresh inside the keep
    // Players 2 and 4 would have expired at 11 s and 12 s, but coming back cancelled that. Player
    // 1's departure at 0 s is the only one left waiting, hence 10 s.
    EXPECT_EQ(sign_ins.next_expiry(), t0 + 10s);

    sign_ins.expire(t0 + 10s - 1ms);
    EXPECT_EQ(sign_ins.size(), 4u);
    // This is past all three of the original deadlines, so a departure that had not been cancelled
    // would remove its player here.
    sign_ins.expire(t0 + 20s);
    EXPECT_FALSE(sign_ins.connection_of(1));  // gone and not back: forgotten
    EXPECT_EQ(sign_ins.check(2, 22, kept.sjs, kept.szzz), SignIns::Check::valid);
    EXPECT_EQ(sign_ins.connection_of(3), 13u);
    EXPECT_EQ(sign_ins.connection_of(4), 24u);
    EXPECT_FALSE(sign_ins.next_expiry());

    // The pair moved on keeps its own departure.
    sign_ins.left(2, 22, t0 + 30s);
    // The keep is counted from the second departure, at 30 s, and a pair is dropped when the time
    // reaches its deadline, not only after it.
    sign_ins.expire(t0 + 40s);
    EXPECT_FALSE(sign_ins.connection_of(2));
}

// game_day() takes the offset from UTC in minutes, so 480 is eight hours. Each pair of calls
// straddles a midnight by one second and must give consecutive day numbers.
TEST(RewardRules, DaysTurnAtTheGameMidnightAndMembershipCountsStartedDays) {
    constexpr std::int64_t midnight_utc = 1'699'920'000;  // a multiple of 86400
    EXPECT_EQ(game_day(midnight_utc - 1, 0) + 1, game_day(midnight_utc, 0));
    // Eight hours east, the day turns at 16:00 UTC the day before.
    EXPECT_EQ(game_day(midnight_utc - 8 * 3600 - 1, 480) + 1, game_day(midnight_utc - 8 * 3600, 480));
    // Days are rounded down, not towards zero; otherwise the second before the epoch would share
    // day 0 with the seconds after it.
    EXPECT_EQ(game_day(-1, 0), -1);

    // No membership, and one that ends at this very second, both give -1. Otherwise the remaining
    // time is rounded up to whole days: 1 second and 86400 seconds are both one day, and 86401
    // seconds are two.
    EXPECT_EQ(member_state(std::nullopt, midnight_utc), -1);
    EXPECT_EQ(member_state(midnight_utc, midnight_utc), -1);
    EXPECT_EQ(member_state(midnight_utc + 1, midnight_utc), 1);
    EXPECT_EQ(member_state(midnight_utc + 86400, midnight_utc), 1);
    EXPECT_EQ(member_state(midnight_utc + 86401, midnight_utc), 2);
}

}  // namespace
}  // namespace pq::server
