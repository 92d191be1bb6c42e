/*
 * Queues tasks in a map ordered by instant, with a second map from id to queue position so that
 * cancelling needs no search. Adding, cancelling and running a task each update both maps, which
 * must stay in step.
 */
#include "server/time/scheduler.hpp"

#include <chrono>

namespace pq::server {

Millis steady_millis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Scheduler::Scheduler(MillisClock clock) : clock_(std::move(clock)) {}

Scheduler::TimerId Scheduler::at(Millis when, Task task) {
    const TimerId id = next_id_++;
    // Must be worked out before the insertion. A task that ties with the earliest does not count,
    // since the driver is already armed for that instant.
    const bool earliest = queue_.empty() || when < queue_.begin()->first;
    by_id_.emplace(id, queue_.emplace(when, std::pair{id, std::move(task)}));
    if (earliest && on_rearm) on_rearm(when);
    return id;
}

void Scheduler::cancel(TimerId id) {
    const auto found = by_id_.find(id);
    if (found == by_id_.end()) return;
    queue_.erase(found->second);
    by_id_.erase(found);
}

std::size_t Scheduler::run_due(std::size_t most) {
    std::size_t ran = 0;
    // Read once per batch, so a task that falls due while others run waits for the next call.
    const Millis now_ms = now();
    while (ran < most && !queue_.empty() && queue_.begin()->first <= now_ms) {
        // Out of the queue before it runs, so the task may cancel or re-add itself.
        auto first = queue_.begin();
        Task task = std::move(first->second.second);
        // The id is read from the queue entry, so this comes before the entry is erased.
        by_id_.erase(first->second.first);
        queue_.erase(first);
        task();
        ++ran;
    }
    return ran;
}

std::optional<Millis> Scheduler::next_due() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first;
}

}  // namespace pq::server
