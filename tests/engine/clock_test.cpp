#include "engine/clock.hpp"

#include "engine/fixed_stepper.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace pq::engine {
namespace {

TEST(Clock, RunsSubscribersInOrderOnTheirOwnTick) {
    Clock clock;
    std::vector<std::string> ran;
    auto a = clock.on_fixed([&] { ran.push_back("fixed a"); });
    auto b = clock.on_fixed([&] { ran.push_back("fixed b"); });
    auto f = clock.on_frame([&] { ran.push_back("frame"); });
    clock.step_fixed(2);
    clock.step_frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"fixed a", "fixed b", "fixed a", "fixed b", "frame"}));
    EXPECT_EQ(clock.fixed_count(), 2);
    EXPECT_EQ(clock.frame_count(), 1);
}

TEST(Clock, UnsubscribingDuringATickTakesEffectAtOnce) {
    Clock clock;
    int self = 0, later = 0;
    Clock::Subscription later_sub;
    Clock::Subscription self_sub = clock.on_fixed([&] {
        ++self;
        self_sub.reset();   // itself
        later_sub.reset();  // and one that has not run yet in this tick
    });
    later_sub = clock.on_fixed([&] { ++later; });
    clock.step_fixed(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(self_sub);
}

TEST(Clock, ASubscriberAddedDuringATickFirstRunsOnTheNext) {
    Clock clock;
    int added_runs = 0;
    std::vector<Clock::Subscription> added;
    auto adder = clock.on_fixed([&] {
        if (added.empty()) added.push_back(clock.on_fixed([&] { ++added_runs; }));
    });
    clock.step_fixed();
    EXPECT_EQ(added_runs, 0);
    clock.step_fixed();
    EXPECT_EQ(added_runs, 1);
}

TEST(Clock, ANestedStepAndAClockThatDiesFirstAreSafe) {
    std::optional<Clock> clock(std::in_place);
    int inner = 0;
    bool nested = false;
    Clock::Subscription dropped;
    auto outer = clock->on_fixed([&] {
        if (nested) return;
        nested = true;
        dropped.reset();
        clock->step_fixed();  // a callback that drives the clock itself
    });
    dropped = clock->on_fixed([] {});
    auto counter = clock->on_fixed([&] { ++inner; });
    clock->step_fixed();
    EXPECT_EQ(inner, 2);
    clock.reset();
    counter.reset();  // the clock is gone; nothing to unsubscribe from
    EXPECT_FALSE(counter);
}

TEST(FixedStepper, GivesFiftyTicksASecondWhateverTheFrameRateAndDropsAStallsBacklog) {
    using namespace std::chrono_literals;
    FixedStepper stepper(10);
    EXPECT_EQ(stepper.advance(10ms), 0);
    EXPECT_EQ(stepper.advance(9ms), 0);
    EXPECT_EQ(stepper.advance(1ms), 1);
    EXPECT_EQ(stepper.advance(45ms), 2);  // 5 ms carried over
    EXPECT_EQ(stepper.advance(15ms), 1);
    EXPECT_EQ(stepper.advance(-3ms), 0);

    int ticks = 0;
    for (int frame = 0; frame < 144 * 2; ++frame) ticks += stepper.advance(1000000us / 144);
    EXPECT_EQ(ticks, 99);  // two seconds at 144 frames a second; the last tick is not quite due

    EXPECT_EQ(stepper.advance(5s), 10);  // a stall: at most the catch-up limit
    EXPECT_EQ(stepper.advance(0ms), 0);  // and the rest of it is forgotten
}

}  // namespace
}  // namespace pq::engine
