#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <unordered_map>

namespace pq::server {

/// Counts failures per key over a sliding window: a key with `limit` failures within
/// the last `window` is blocked until the oldest of them leaves the window.
class FailureWindow {
public:
    using Clock = std::chrono::steady_clock;

    FailureWindow(int limit, Clock::duration window);

    bool blocked(const std::string& key, Clock::time_point now);
    void record(const std::string& key, Clock::time_point now);
    void forget(const std::string& key);

    /// Keys still tracked (expired ones are swept as new keys arrive).
    std::size_t tracked() const { return failures_.size(); }

private:
    void expire(std::deque<Clock::time_point>& times, Clock::time_point now) const;
    void sweep(Clock::time_point now);

    int limit_;
    Clock::duration window_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> failures_;
    std::size_t sweep_at_ = 1024;
};

/// Sign-in failures limited per account name and per source address.
class SignInLimiter {
public:
    SignInLimiter(int per_account, int per_address, FailureWindow::Clock::duration window);

    bool blocked(const std::string& account, const std::string& address, FailureWindow::Clock::time_point now);
    void failed(const std::string& account, const std::string& address, FailureWindow::Clock::time_point now);
    /// A correct password clears the account's failures; the address keeps its count.
    void succeeded(const std::string& account);

private:
    FailureWindow accounts_;
    FailureWindow addresses_;
};

}  // namespace pq::server
