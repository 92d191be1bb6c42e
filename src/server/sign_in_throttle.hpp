#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "server/failure_window.hpp"

namespace pq::server {

/// The numbers of the throttle; `docs/rules/accounts.md` explains them.
struct ThrottleSettings {
    int free_failures = 3;  ///< failures of one account from one address before waiting starts
    std::chrono::milliseconds first_delay{1000};  ///< the wait after the first failure past them
    std::chrono::milliseconds max_delay{60'000};  ///< the wait doubles up to this
    int failures_per_address = 100;               ///< all accounts together, within the window
    std::chrono::milliseconds window{15 * 60'000};  ///< failures older than this are forgotten
};

/// Slows down guessing without letting a stranger lock anyone out.
///
/// An attempt counts as a failure from the moment its check starts, before its hash
/// runs on a hash thread, and is taken back if the password turns out right: so guesses
/// sent at once on many connections are held to the same budget as guesses in a row.
///
/// Failures are counted per account *and* address: past a few free ones, each failure
/// makes that account wait from that address, twice as long each time up to a cap, and a
/// correct password clears the count. The owner, signing in from their own address, is
/// never slowed by someone else's guesses. Besides, one address has a budget of failures
/// over all accounts (loose enough for the many players behind one shared address), past
/// which it waits until its oldest failures leave the window.
class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;

    explicit SignInThrottle(ThrottleSettings settings);

    /// How long a sign-in of `account` from `address` must still wait; zero when it may
    /// be checked now.
    Clock::duration wait(const std::string& account, const std::string& address, Clock::time_point now);

    /// A check of `account` from `address` starts: counted as a failure until `succeeded`.
    void attempted(const std::string& account, const std::string& address, Clock::time_point now);
    /// The right password: the account starts afresh from this address, and the attempt
    /// leaves the address's budget.
    void succeeded(const std::string& account, const std::string& address);

    /// Account-and-address pairs still counted (forgotten ones are swept as new ones come).
    std::size_t tracked() const { return pairs_.size(); }

private:
    struct Failures {
        int count = 0;
        Clock::time_point last;      ///< of the latest failure
        Clock::time_point next_try;  ///< no check before this
    };

    static std::string key(const std::string& account, const std::string& address);
    Clock::duration delay_after(int failures) const;
    void sweep(Clock::time_point now);

    ThrottleSettings settings_;
    std::unordered_map<std::string, Failures> pairs_;
    FailureWindow addresses_;
    std::size_t sweep_at_ = 1024;
};

}  // namespace pq::server
