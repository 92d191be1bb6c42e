/*
 * Passes lines on first in, first out, holding the mutex for the whole of each operation; take
 * tests and removes under one hold, so no other taker can empty the queue in between.
 */
#include "net/reply_queue.hpp"

namespace pq::net {

void ReplyQueue::push(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

void ReplyQueue::push_all(std::vector<std::string>&& lines) {
    std::lock_guard lock(mutex_);
    for (auto& line : lines) lines_.push_back(std::move(line));
}

std::optional<std::string> ReplyQueue::take() {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

std::size_t ReplyQueue::size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

}  // namespace pq::net
