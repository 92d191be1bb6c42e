#pragma once

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace pq::server {

/// Counts failures per key over a sliding window: a key with `limit` failures within
/// the last `window` is blocked until the oldest of them leaves the window. Anything
/// rationed per key over time counts the same way (registrations per address).
class FailureWindow {
public:
    using Clock = std::chrono::steady_clock;

    FailureWindow(int limit, Clock::duration window);

    bool blocked(const std::string& key, Clock::time_point now);
    void record(const std::string& key, Clock::time_point now);
    /// Forgets the newest failure of `key`: one counted early turned out not to be one.
    void take_back(const std::string& key);
    void forget(const std::string& key);

    /// Keys still tracked (expired ones are swept as new keys arrive).
    std::size_t tracked() const { return failures_.size(); }

private:
    void expire(std::vector<Clock::time_point>& times, Clock::time_point now) const;
    void sweep(Clock::time_point now);

    int limit_;
    Clock::duration window_;
    // Oldest first. A vector, not a deque: a key holds a few times for the whole window,
    // and a deque's smallest block is 512 bytes, which for every address seen in the
    // window stays scattered among the pages of the connections that came and went.
    std::unordered_map<std::string, std::vector<Clock::time_point>> failures_;
    std::size_t sweep_at_ = 1024;
};

}  // namespace pq::server
