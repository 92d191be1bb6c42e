#pragma once

#include <chrono>

#include "engine/clock.hpp"

namespace pq::engine {

/// Turns elapsed real time into fixed ticks: 50 a second, whatever the frame rate. The
/// front end's run loop is the one place of the client that reads the wall clock.
class FixedStepper {
public:
    static constexpr std::chrono::nanoseconds tick_period =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::seconds(1)) / Clock::fixed_ticks_per_second;

    /// After a stall (a debugger, a dragged window) at most `max_catch_up_ticks` run in one
    /// pass; older backlog is dropped rather than replayed in a burst.
    explicit FixedStepper(int max_catch_up_ticks = 10);

    /// How many fixed ticks are due after `elapsed` more real time.
    int advance(std::chrono::nanoseconds elapsed);

private:
    std::chrono::nanoseconds backlog_{0};
    int max_catch_up_ticks_;
};

}  // namespace pq::engine
