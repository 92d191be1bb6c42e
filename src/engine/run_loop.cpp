/*
 * Drives the clock from real time: every pass measures the time since the previous one, lets the
 * stepper turn it into whole fixed ticks, then steps one frame and presents. The part of a tick
 * left over stays in the stepper for the next pass.
 */
#include "engine/run_loop.hpp"

#include <algorithm>

namespace pq::engine {

FixedStepper::FixedStepper(int max_catch_up_ticks) : max_catch_up_ticks_(std::max(1, max_catch_up_ticks)) {}

int FixedStepper::advance(std::chrono::nanoseconds elapsed) {
    backlog_ += std::max(elapsed, std::chrono::nanoseconds(0));
    const auto due = backlog_ / tick_period;
    // With 20 ms ticks, 45 ms gives 2 ticks and leaves 5 ms. A one-second stall makes 50 due, so
    // with a limit of 10 it returns 10 and forgets the rest.
    if (due > max_catch_up_ticks_) {
        backlog_ = std::chrono::nanoseconds(0);
        return max_catch_up_ticks_;
    }
    backlog_ -= due * tick_period;
    return static_cast<int>(due);
}

RunLoop::RunLoop(Clock& clock, RunLoopOptions options) : clock_(clock), stepper_(options.max_catch_up_ticks) {}

void RunLoop::run(const std::function<bool()>& keep_going, const std::function<void()>& present) {
    using steady = std::chrono::steady_clock;
    auto last = steady::now();
    while (keep_going()) {
        const auto now = steady::now();
        clock_.step_fixed(stepper_.advance(now - last));
        last = now;
        clock_.step_frame();
        if (present) present();
    }
}

}  // namespace pq::engine
