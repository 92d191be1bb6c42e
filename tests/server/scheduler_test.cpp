// The scheduler on a clock the test moves: instant order, cancelling, tasks that add tasks.
#include <gtest/gtest.h>

#include <string>

#include "server/time/scheduler.hpp"

namespace pq::server {
namespace {

// The clock is a variable the scheduler reads through the lambda, so time passes only where the
// test assigns now.
TEST(Scheduler, RunsTasksInInstantOrderAndThoseOfOneInstantAsAdded) {
    Millis now = 0;
    Scheduler scheduler([&] { return now; });
    std::string ran;
    std::vector<Millis> rearmed;
    scheduler.on_rearm = [&](Millis when) { rearmed.push_back(when); };
    scheduler.at(30, [&] { ran += "c"; });
    scheduler.at(10, [&] { ran += "a"; });
    scheduler.at(10, [&] { ran += "b"; });
    const auto dropped = scheduler.at(20, [&] { ran += "x"; });
    scheduler.cancel(dropped);
    scheduler.cancel(dropped);  // twice is harmless
    // The second task at 10 and the one at 20 do not come before the earliest instant already set,
    // so they cause no rearm; neither does cancelling.
    EXPECT_EQ(rearmed, (std::vector<Millis>{30, 10}));

    now = 9;
    EXPECT_EQ(scheduler.run_due(), 0u);
    // 25 is past the cancelled task's instant, 20, so a cancel that failed would show here as a
    // count of 3 and an x.
    now = 25;
    EXPECT_EQ(scheduler.run_due(), 2u);
    EXPECT_EQ(ran, "ab");
    EXPECT_EQ(scheduler.next_due(), 30);
    now = 30;
    scheduler.run_due();
    EXPECT_EQ(ran, "abc");
    EXPECT_EQ(scheduler.pending(), 0u);
    EXPECT_FALSE(scheduler.next_due());
}

TEST(Scheduler, ATaskMayAddAndCancelTasksIncludingOnesDueAtOnce) {
    Millis now = 100;
    Scheduler scheduler([&] { return now; });
    std::string ran;
    Scheduler::TimerId later = 0;
    later = scheduler.at(500, [&] { ran += "never"; });
    scheduler.at(100, [&] {
        ran += "1";
        scheduler.cancel(later);
        scheduler.after(0, [&] { ran += "2"; });    // due now: runs in this pass
        scheduler.after(50, [&] { ran += "3"; });   // due later
    });
    // The count covers the task due at 100 and the one it added with no delay.
    EXPECT_EQ(scheduler.run_due(), 2u);
    EXPECT_EQ(ran, "12");
    // 1000 is past both 150, where the last task falls due, and 500, where the cancelled one would
    // have run.
    now = 1000;
    scheduler.run_due();
    EXPECT_EQ(ran, "123");
}

}  // namespace
}  // namespace pq::server
