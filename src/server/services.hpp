#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/content/content.hpp"
#include "server/context.hpp"
#include "server/game/events.hpp"
#include "server/game/random.hpp"
#include "server/operations/metrics.hpp"
#include "server/password_hasher.hpp"
#include "server/server_log.hpp"
#include "server/settings.hpp"
#include "server/failure_window.hpp"
#include "server/sign_in_throttle.hpp"
#include "server/sign_ins.hpp"
#include "server/time/scheduler.hpp"
#include "server/storage/account_store.hpp"
#include "server/storage/admin_store.hpp"
#include "server/storage/battle_store.hpp"
#include "server/storage/chest_store.hpp"
#include "server/storage/city_store.hpp"
#include "server/storage/commit_group.hpp"
#include "server/storage/database.hpp"
#include "server/storage/equipment_store.hpp"
#include "server/storage/hero_store.hpp"
#include "server/storage/item_store.hpp"
#include "server/storage/mail_store.hpp"
#include "server/storage/market_store.hpp"
#include "server/storage/mine_store.hpp"
#include "server/storage/progress_store.hpp"
#include "server/storage/quest_store.hpp"
#include "server/storage/ranking_store.hpp"
#include "server/storage/relic_store.hpp"
#include "server/storage/reward_store.hpp"
#include "server/storage/session_pair_store.hpp"
#include "server/storage/skin_store.hpp"
#include "server/storage/wallet_store.hpp"

namespace pq::server {

/// Seconds since the Unix epoch; tests pass a clock of their own.
using UnixClock = std::function<std::int64_t()>;
std::int64_t system_unix_time();

/// Callbacks features add once at start and the server runs in the order added.
template <class... Args>
class Hooks {
public:
    using Hook = std::function<void(Args...)>;

    void add(Hook hook) { hooks_.push_back(std::move(hook)); }
    void run(Args... args) const {
        for (const Hook& hook : hooks_) hook(args...);
    }

private:
    std::vector<Hook> hooks_;
};

/// What features send right after a player signs in (balances, unlocks, ...), after the
/// `login` reply itself.
using SignInHooks = Hooks<Context&, PlayerId>;

/// What each feature gives a new account, run inside the registration's transaction;
/// each writes only its own feature's tables.
using RegisterHooks = Hooks<Services&, PlayerId>;

/// What features do when a player's connection is gone (no other holds their sign-in).
using SignOutHooks = Hooks<PlayerId>;

/// Sends a reply to a player wherever they are signed in; nothing when they are not.
using Delivery = std::function<void(PlayerId, const Reply&)>;

/// The game's state that handlers share: storage, sign-ins, limits and the clock. Lives
/// on the event loop's thread; only `hasher` is also used by the hashing threads.
class Services {
    std::shared_ptr<const Content> shared_content_;  ///< what `content` refers to

public:
    Services(const ServerSettings& settings, ServerLog& log, UnixClock clock, MillisClock battle_clock = steady_millis);
    /// The same with content loaded once for many (the fuzzer makes one per input).
    Services(const ServerSettings& settings, ServerLog& log, std::shared_ptr<const Content> content, UnixClock clock,
             MillisClock battle_clock = steady_millis);

    const ServerSettings& settings;
    ServerLog& log;
    UnixClock unix_time;
    const Content& content;
    Random random;
    GameEvents events;

    /// Counted as the server works, for the operator's status port.
    Metrics metrics;

    Database db;
    AccountStore accounts;
    WalletStore wallets;
    RewardStore rewards;
    /// Read and written only on a shared (PostgreSQL) database: see `sign_ins`.
    SessionPairStore session_pairs;
    ProgressStore progress;
    HeroStore heroes;
    EquipmentStore equipment;
    ItemStore items;
    MailStore mail;
    MarketStore market;
    RankingStore rankings;
    QuestStore quests;
    CityStore cities;
    MineStore mines;
    SkinStore skins;
    RelicStore relics;
    ChestStore chests;
    BattleStore battles;
    AdminStore admin;

    /// Battles, countdowns and every later timer; runs on the event loop.
    Scheduler scheduler;
    /// Idle wins and other changes nobody waits on, committed together.
    CommitGroup commit_group;

    SignIns sign_ins;
    SignInThrottle sign_in_throttle;
    /// Registrations started per address (a registration costs a hash and an account).
    FailureWindow registrations;
    const PasswordHasher hasher;
    /// The hash of a random password no one knows, at the configured cost: what a sign-in
    /// with an unknown account name is checked against.
    const std::string unknown_account_hash;
    SignInHooks on_sign_in;
    RegisterHooks on_register;
    SignOutHooks on_sign_out;
    /// What features do when `login2` moves a signed-in player to a new connection and
    /// keeps their pair (no `login` reply, so the client asks for nothing itself).
    SignInHooks on_resume;
    /// Puts back what the features keep in this process's memory (battles on show, cave
    /// rooms, chat counts, caches) as a process just started has it. Nothing in a running
    /// server calls it: it is for a harness that plays many inputs from one start.
    Hooks<> on_forget;
    /// Set by the server once its sessions exist; until then pushes to others are dropped.
    Delivery deliver = [](PlayerId, const Reply&) {};
    /// Sends a reply to every player signed in (the chat); set by the server like `deliver`.
    std::function<void(const Reply&)> deliver_to_all = [](const Reply&) {};
    /// Why the player may not sign in now (a ban; `resuming`: a client's automatic sign-in
    /// again after a kick), as the notice they get; nothing when they may. Set by the
    /// operators' moderation.
    std::function<std::optional<std::string>(PlayerId, bool resuming)> sign_in_refusal = [](PlayerId, bool) {
        return std::optional<std::string>();
    };
    /// An operator has just removed the player from this server. Set by the moderation.
    std::function<void(PlayerId)> kicked = [](PlayerId) {};
    /// Why the player may not chat now (a mute), as the notice they get; nothing when they may.
    std::function<std::optional<std::string>(PlayerId)> chat_refusal = [](PlayerId) {
        return std::optional<std::string>();
    };
};

}  // namespace pq::server
