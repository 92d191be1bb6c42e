/*
 * Banks elapsed time, ignoring negative amounts, and pays it out in whole ticks; the remainder
 * waits for the next call.
 */
#include "engine/fixed_stepper.hpp"

#include <algorithm>

namespace pq::engine {

FixedStepper::FixedStepper(int max_catch_up_ticks) : max_catch_up_ticks_(std::max(1, max_catch_up_ticks)) {}

int FixedStepper::advance(std::chrono::nanoseconds elapsed) {
    backlog_ += std::max(elapsed, std::chrono::nanoseconds(0));
    const auto due = backlog_ / tick_period;
    // At 20 ms a tick and a limit of 10, 250 ms returns 10 and loses the other 50.
    if (due > max_catch_up_ticks_) {
        backlog_ = std::chrono::nanoseconds(0);
        return max_catch_up_ticks_;
    }
    backlog_ -= due * tick_period;
    return static_cast<int>(due);
}

}  // namespace pq::engine
