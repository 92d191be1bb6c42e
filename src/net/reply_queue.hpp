#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pq::net {

/// How much the reply queue holds at most. A server that sends faster than one reply a
/// tick is handled would otherwise grow the client without end.
struct QueueLimits {
    std::size_t max_lines = 20'000;         ///< 400 s of replies at one a tick
    std::size_t max_bytes = 16 * 1024 * 1024;  ///< the replies' text together
};

/// The reply queue `message`: complete reply lines, oldest first.
///
/// The receive thread appends and the tick pump takes; every access holds the one lock.
/// The queue belongs to the controller, not to a connection, so replies already queued
/// are still handled after a reconnect.
class ReplyQueue {
public:
    explicit ReplyQueue(QueueLimits limits = {});

    /// Appends one line; false, adding nothing, when it would pass the limits.
    bool push(std::string line);
    /// Appends the lines of one read in order, under a single hold of the lock; false,
    /// adding none of them, when they would pass the limits.
    bool push_all(std::vector<std::string>&& lines);

    /// Removes and returns the oldest line, or nothing when the queue is empty.
    std::optional<std::string> take();

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    /// Whether `line` waits in the queue.
    bool holds(std::string_view line) const;
    /// The text of the queued lines together.
    std::size_t bytes() const;
    const QueueLimits& limits() const { return limits_; }

private:
    const QueueLimits limits_;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::size_t bytes_ = 0;
};

}  // namespace pq::net
