/*
 * A bounded first-in, first-out queue in which the byte total changes under the same lock as the
 * lines, so it always equals their summed sizes.
 */
#include "net/reply_queue.hpp"

#include <algorithm>

namespace pq::net {

ReplyQueue::ReplyQueue(QueueLimits limits) : limits_(limits) {}

bool ReplyQueue::push(std::string line) {
    std::vector<std::string> one;
    one.push_back(std::move(line));
    return push_all(std::move(one));
}

bool ReplyQueue::push_all(std::vector<std::string>&& lines) {
    std::size_t added_bytes = 0;
    // Summed before locking, as the batch is the caller's and the other thread need not wait.
    for (const auto& line : lines) added_bytes += line.size();
    std::lock_guard lock(mutex_);
    // Checked before anything moves, so a refused batch stays intact. Exactly reaching a limit is
    // allowed: with 19,999 of 20,000 lines queued, one more fits and two do not.
    if (lines_.size() + lines.size() > limits_.max_lines || bytes_ + added_bytes > limits_.max_bytes) return false;
    for (auto& line : lines) lines_.push_back(std::move(line));
    bytes_ += added_bytes;
    return true;
}

std::optional<std::string> ReplyQueue::take() {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    bytes_ -= line.size();
    return line;
}

bool ReplyQueue::holds(std::string_view line) const {
    std::lock_guard lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::size_t ReplyQueue::size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::size_t ReplyQueue::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

}  // namespace pq::net
