#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace pq::server {

/// Milliseconds on the scheduler's clock: steady in the server, stepped by hand in tests.
using Millis = std::int64_t;
using MillisClock = std::function<Millis()>;
/// The steady clock of the machine, in milliseconds.
Millis steady_millis();

/// The one scheduler on the event loop: idle battles, countdowns and every later timer
/// (maturing mines, the game day) ask it for a task at an instant, and nothing runs a
/// thread or a socket timer of its own.
///
/// The scheduler only keeps the queue. Its driver (the server's one loop timer, or a test
/// stepping a clock) calls `run_due()` and re-arms for `next_due()`; `on_rearm` tells the
/// driver that the earliest instant moved. Tasks run on the driver's thread, in instant
/// order, those of one instant in the order they were added. A task may add and cancel
/// others, its own id included.
///
/// Instants are the scheduler's clock, which does not survive a restart: what must
/// outlive the process (a boss's next appearance, a chest's opening) is stored as a Unix
/// instant and put back on the scheduler when it is next needed.
class Scheduler {
public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;

    explicit Scheduler(MillisClock clock = steady_millis);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Millis now() const { return clock_(); }

    /// Runs `task` at `when` (at once on the next `run_due()` when it is already past).
    TimerId at(Millis when, Task task);
    TimerId after(Millis delay, Task task) { return at(now() + delay, std::move(task)); }
    /// Forgets a task that has not run; an unknown or finished id is ignored.
    void cancel(TimerId id);
    /// Forgets every task that has not run (a fuzzer starting its next input afresh).
    void clear() {
        queue_.clear();
        by_id_.clear();
    }

    /// Runs the tasks due by now, including those that running tasks add for now or
    /// earlier, at most `most` of them (the driver lets other work in between batches).
    /// Returns how many ran.
    std::size_t run_due(std::size_t most = static_cast<std::size_t>(-1));
    /// The instant of the earliest task, if any.
    std::optional<Millis> next_due() const;
    std::size_t pending() const { return by_id_.size(); }

    /// Called (with the new earliest instant) whenever a task added becomes the earliest.
    std::function<void(Millis)> on_rearm;

private:
    using Queue = std::multimap<Millis, std::pair<TimerId, Task>>;

    MillisClock clock_;
    Queue queue_;
    std::unordered_map<TimerId, Queue::iterator> by_id_;
    TimerId next_id_ = 1;
};

}  // namespace pq::server
