#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "server/context.hpp"
#include "server/password_hasher.hpp"
#include "server/server_log.hpp"
#include "server/settings.hpp"
#include "server/sign_in_throttle.hpp"
#include "server/sign_ins.hpp"
#include "server/storage/account_store.hpp"
#include "server/storage/database.hpp"
#include "server/storage/reward_store.hpp"
#include "server/storage/wallet_store.hpp"

namespace pq::server {

/// Seconds since the Unix epoch; tests pass a clock of their own.
using UnixClock = std::function<std::int64_t()>;
std::int64_t system_unix_time();

/// What features send right after a player signs in (balances, unlocks, ...), in the
/// order they were added, after the `login` reply itself.
class SignInHooks {
public:
    using Hook = std::function<void(Context&, PlayerId)>;

    void add(Hook hook) { hooks_.push_back(std::move(hook)); }
    void run(Context& context, PlayerId player) const {
        for (const Hook& hook : hooks_) hook(context, player);
    }

private:
    std::vector<Hook> hooks_;
};

/// The game's state that handlers share: storage, sign-ins, limits and the clock. Lives
/// on the event loop's thread; only `hasher` is also used by the hashing threads.
class Services {
public:
    Services(const ServerSettings& settings, ServerLog& log, UnixClock clock);

    const ServerSettings& settings;
    ServerLog& log;
    UnixClock unix_time;

    Database db;
    AccountStore accounts;
    WalletStore wallets;
    RewardStore rewards;

    SignIns sign_ins;
    SignInThrottle sign_in_throttle;
    const PasswordHasher hasher;
    /// The hash of a random password no one knows, at the configured cost: what a sign-in
    /// with an unknown account name is checked against.
    const std::string unknown_account_hash;
    SignInHooks on_sign_in;
};

}  // namespace pq::server
