/*
 * Builds the shared game state in one fixed order: content, then the database, then each store on
 * freshly migrated tables, then the scheduler, sign-in limits and password hasher. The small
 * helpers turn raw settings into the form each component takes, so the constructors are little
 * more than an ordered list. That order comes from the member declarations in the header, not from
 * the initializer list, so moving a declaration can break start-up. The constructor body runs
 * last, on a complete object.
 */
#include "server/services.hpp"

#include <sodium.h>

#include <chrono>
#include <string>

namespace pq::server {

std::int64_t system_unix_time() {
    // The cast drops the fraction: 1.9 seconds after the epoch gives 1. This is wall-clock time,
    // so it can jump when the machine's clock is set.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

Database::Options database_options(const ServerSettings& settings) {
    // Values go in by position, so their order has to match the fields of `Database::Options`.
    return {settings.sqlite_busy_timeout_ms, settings.sqlite_synchronous, settings.sqlite_checkpoint_interval_ms};
}

std::filesystem::path database_path(const ServerSettings& settings) {
    return settings.db.empty() ? default_database_path() : settings.db;
}

// Needs a finished `hasher`, so `unknown_account_hash` must stay declared after it. Each start
// draws a new secret, and only its hash outlives the call.
std::string hash_of_a_random_password(const PasswordHasher& hasher) {
    unsigned char secret[32];
    randombytes_buf(secret, sizeof secret);
    // The length is passed explicitly because a random byte may be zero, which would end a C
    // string early.
    std::string hash = hasher.hash(std::string_view(reinterpret_cast<const char*>(secret), sizeof secret));
    // A plain `memset` on a buffer that is not read again may be optimised away; libsodium's
    // version is not.
    sodium_memzero(secret, sizeof secret);
    return hash;
}

ThrottleSettings throttle_settings(const ServerSettings& settings) {
    return {.free_failures = settings.sign_in_free_failures,
            .first_delay = std::chrono::milliseconds(settings.sign_in_first_delay_ms),
            .max_delay = std::chrono::milliseconds(settings.sign_in_max_delay_ms),
            .failures_per_address = settings.sign_in_failures_per_address,
            .window = std::chrono::milliseconds(settings.sign_in_failure_window_ms)};
}

// Brings a component's tables up to date before its store prepares statements on them.
Database& migrated(Database& db, const Schema& schema) {
    db.migrate(schema);
    // Handing back the same database lets the migration sit inside a store's initializer, just
    // ahead of that store's constructor.
    return db;
}

Content content_of(const ServerSettings& settings) {
    std::optional<std::filesystem::path> profile;
    // An empty setting becomes "no profile" rather than an empty path.
    if (!settings.content_profile.empty()) profile = settings.content_profile;
    return load_content(settings.content_dir, profile);
}

}  // namespace

// Content is loaded while the arguments are evaluated, so if loading throws, the database has not
// been opened yet.
Services::Services(const ServerSettings& settings_, ServerLog& log_, UnixClock clock, MillisClock battle_clock)
    : Services(settings_, log_, std::make_shared<const Content>(content_of(settings_)), std::move(clock),
               std::move(battle_clock)) {}

// `settings_` and `log_` are kept by reference and must outlive this object; `content_` must not
// be null, as it is dereferenced here. A `random_seed` of 0 asks for a fresh seed, while 7, say,
// is used as it is and makes the seed repeatable.
Services::Services(const ServerSettings& settings_, ServerLog& log_, std::shared_ptr<const Content> content_,
                   UnixClock clock, MillisClock battle_clock)
    : shared_content_(std::move(content_)),
      settings(settings_),
      log(log_),
      unix_time(std::move(clock)),
      content(*shared_content_),
      random(settings_.random_seed != 0 ? settings_.random_seed : fresh_seed()),
      db(database_path(settings_), database_options(settings_)),
      accounts(migrated(db, AccountStore::schema())),
      wallets(migrated(db, WalletStore::schema())),
      rewards(migrated(db, RewardStore::schema())),
      session_pairs(migrated(db, SessionPairStore::schema())),
      progress(migrated(db, ProgressStore::schema())),
      heroes(migrated(db, HeroStore::schema())),
      equipment(migrated(db, EquipmentStore::schema())),
      items(migrated(db, ItemStore::schema())),
      mail(migrated(db, MailStore::schema())),
      market(migrated(db, MarketStore::schema())),
      rankings(migrated(db, RankingStore::schema())),
      quests(migrated(db, QuestStore::schema())),
      cities(migrated(db, CityStore::schema())),
      mines(migrated(db, MineStore::schema())),
      skins(migrated(db, SkinStore::schema())),
      relics(migrated(db, RelicStore::schema())),
      chests(migrated(db, ChestStore::schema())),
      battles(migrated(db, BattleStore::schema())),
      admin(migrated(db, AdminStore::schema())),
      scheduler(std::move(battle_clock)),
      commit_group(db, scheduler, log_, settings_.commit_group_ms),
      sign_ins(settings_.session_token_bytes, std::chrono::milliseconds(settings_.session_pair_keep_ms)),
      sign_in_throttle(throttle_settings(settings_)),
      registrations(settings_.registrations_per_address, std::chrono::milliseconds(settings_.registration_window_ms)),
      hasher(settings_.argon2_opslimit, settings_.argon2_memlimit),
      unknown_account_hash(hash_of_a_random_password(hasher)) {
    // The callback captures `this`, and `metrics` is declared before `db`, so it still exists
    // while the database is being destroyed. Set here, it hears nothing of the migrations above.
    db.observe_transactions([this](std::chrono::nanoseconds took, Database::End end) { metrics.transaction(took, end); });
    Transaction keys(db);
    // Runs after the account tables are migrated, and logs only when at least one key was filled.
    if (const int filled = AccountStore::fill_missing_keys(db); filled > 0)
        log.note("display names folded into keys: " + std::to_string(filled));
    keys.commit();
}

}  // namespace pq::server
