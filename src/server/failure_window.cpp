/*
 * Keeps the failure times of each key and prunes the outdated ones whenever that key is checked or
 * recorded. Callers supply the current time, which must not run backwards: pruning cuts from the
 * front up to the first live entry and relies on the list being in order. Checking a key counts
 * nothing; a caller has to record separately.
 */
#include "server/failure_window.hpp"

#include <algorithm>
#include <iterator>

namespace pq::server {

FailureWindow::FailureWindow(int limit, Clock::duration window) : limit_(limit), window_(window) {}

void FailureWindow::expire(std::vector<Clock::time_point>& times, Clock::time_point now) const {
    // A failure exactly `window_` old has expired: with a 60-second window, one at second 0 stops
    // counting at second 60.
    const auto kept = std::find_if(times.begin(), times.end(), [&](Clock::time_point at) { return now - at < window_; });
    times.erase(times.begin(), kept);
}

bool FailureWindow::blocked(const std::string& key, Clock::time_point now) {
    const auto found = failures_.find(key);
    if (found == failures_.end()) return false;
    expire(found->second, now);
    if (found->second.empty()) {
        failures_.erase(found);
        return false;
    }
    return static_cast<int>(found->second.size()) >= limit_;
}

void FailureWindow::record(const std::string& key, Clock::time_point now) {
    auto& times = failures_[key];
    expire(times, now);
    times.push_back(now);
    // Only the newest `limit` failures matter for blocking.
    if (static_cast<int>(times.size()) > limit_) times.erase(times.begin(), times.end() - limit_);
    // Must stay last, because a sweep may erase map entries and `times` refers into one.
    if (failures_.size() >= sweep_at_) sweep(now);
}

void FailureWindow::take_back(const std::string& key) {
    const auto found = failures_.find(key);
    if (found == failures_.end()) return;
    if (!found->second.empty()) found->second.pop_back();
    if (found->second.empty()) failures_.erase(found);
}

void FailureWindow::forget(const std::string& key) { failures_.erase(key); }

void FailureWindow::sweep(Clock::time_point now) {
    for (auto entry = failures_.begin(); entry != failures_.end();) {
        expire(entry->second, now);
        entry = entry->second.empty() ? failures_.erase(entry) : std::next(entry);
    }
    // Sweep again when the live keys have doubled, so the cost stays spread thin.
    sweep_at_ = std::max<std::size_t>(1024, failures_.size() * 2);
}

}  // namespace pq::server
