/*
 * Answers how long a sign-in must wait, from two counts: one per address-and-account pair in
 * `pairs_`, one per address in `addresses_`. A caller asks `wait`, books the check with
 * `attempted` before its result is known, and calls `succeeded` if the password was right.
 * `pairs_` is changed without a lock, so calls must not overlap.
 */
#include "server/sign_in_throttle.hpp"

#include <algorithm>
#include <iterator>

namespace pq::server {

SignInThrottle::SignInThrottle(ThrottleSettings settings)
    : settings_(settings), addresses_(settings.failures_per_address, settings.window) {}

std::string SignInThrottle::key(const std::string& account, const std::string& address) {
    // An address never holds '|', so the first one ends it, whatever the account name is.
    return address + '|' + account;
}

// With the default settings 3 failures give zero, the 4th 1 s, the 5th 2 s, the 9th 32 s; the 10th
// would give 64 s and is cut to 60 s.
SignInThrottle::Clock::duration SignInThrottle::delay_after(int failures) const {
    const int past_free = failures - settings_.free_failures;
    if (past_free <= 0) return Clock::duration::zero();
    Clock::duration delay = settings_.first_delay;
    // Stopping at the cap also keeps a huge count from overflowing the duration.
    for (int i = 1; i < past_free && delay < settings_.max_delay; ++i) delay *= 2;
    return std::min<Clock::duration>(delay, settings_.max_delay);
}

SignInThrottle::Clock::duration SignInThrottle::wait(const std::string& account, const std::string& address,
                                                     Clock::time_point now) {
    Clock::duration wait = Clock::duration::zero();
    // One clock tick only means "not yet"; a longer wait of the pair replaces it below.
    if (addresses_.blocked(address, now)) wait = Clock::duration(1);  // until the window lets go
    const auto found = pairs_.find(key(account, address));
    if (found != pairs_.end()) {
        if (now - found->second.last >= settings_.window) {
            pairs_.erase(found);
        } else if (found->second.next_try > now) {
            wait = std::max<Clock::duration>(wait, found->second.next_try - now);
        }
    }
    return wait;
}

void SignInThrottle::attempted(const std::string& account, const std::string& address, Clock::time_point now) {
    addresses_.record(address, now);
    Failures& failures = pairs_[key(account, address)];
    // `wait` may not have dropped an outdated count, so it restarts here and this attempt becomes
    // number 1.
    if (failures.count > 0 && now - failures.last >= settings_.window) failures = {};
    ++failures.count;
    failures.last = now;
    failures.next_try = now + delay_after(failures.count);
    if (pairs_.size() >= sweep_at_) sweep(now);
}

void SignInThrottle::succeeded(const std::string& account, const std::string& address) {
    // The pair loses its whole count, not just this attempt.
    pairs_.erase(key(account, address));
    addresses_.take_back(address);
}

void SignInThrottle::sweep(Clock::time_point now) {
    for (auto entry = pairs_.begin(); entry != pairs_.end();) {
        // `erase` returns the next entry, which keeps the loop valid.
        entry = now - entry->second.last >= settings_.window ? pairs_.erase(entry) : std::next(entry);
    }
    // Sweep again when the live pairs have doubled, so the cost stays spread thin.
    sweep_at_ = std::max<std::size_t>(1024, pairs_.size() * 2);
}

}  // namespace pq::server
