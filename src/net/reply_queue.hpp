#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pq::net {

/// The reply queue `message`: complete reply lines, oldest first.
///
/// The receive thread appends and the tick pump takes; every access holds the one lock.
/// The queue belongs to the controller, not to a connection, so replies already queued
/// are still handled after a reconnect.
class ReplyQueue {
public:
    void push(std::string line);
    /// Appends the lines of one read in order, under a single hold of the lock.
    void push_all(std::vector<std::string>&& lines);

    /// Removes and returns the oldest line, or nothing when the queue is empty.
    std::optional<std::string> take();

    std::size_t size() const;
    bool empty() const { return size() == 0; }

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};

}  // namespace pq::net
