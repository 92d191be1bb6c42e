#pragma once

#include <chrono>
#include <functional>

#include "engine/clock.hpp"

namespace pq::engine {

struct RunLoopOptions {
    /// After a stall (a debugger, a slow disk) at most this many fixed ticks run in one
    /// pass; older backlog is dropped rather than replayed in a burst.
    int max_catch_up_ticks = 10;
};

/// Turns elapsed real time into fixed ticks: 50 a second, whatever the frame rate.
class FixedStepper {
public:
    static constexpr std::chrono::nanoseconds tick_period =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::seconds(1)) / Clock::fixed_ticks_per_second;

    explicit FixedStepper(int max_catch_up_ticks = RunLoopOptions{}.max_catch_up_ticks);

    /// How many fixed ticks are due after `elapsed` more real time.
    int advance(std::chrono::nanoseconds elapsed);

private:
    std::chrono::nanoseconds backlog_{0};
    int max_catch_up_ticks_;
};

/// The program's loop, the one place of the client that reads the wall clock. Each pass
/// runs the fixed ticks that are due, then one frame tick, then `present`, in which the
/// front end draws and paces the loop (vsync, or a sleep when headless).
class RunLoop {
public:
    explicit RunLoop(Clock& clock, RunLoopOptions options = {});

    /// Runs until `keep_going` answers false (checked before every pass).
    void run(const std::function<bool()>& keep_going, const std::function<void()>& present);

private:
    Clock& clock_;
    FixedStepper stepper_;
};

}  // namespace pq::engine
