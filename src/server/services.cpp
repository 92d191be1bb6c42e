#include "server/services.hpp"

#include <chrono>

namespace pq::server {

std::int64_t system_unix_time() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

Database::Options database_options(const ServerSettings& settings) {
    return {settings.sqlite_busy_timeout_ms, settings.sqlite_synchronous};
}

std::filesystem::path database_path(const ServerSettings& settings) {
    return settings.db.empty() ? default_database_path() : settings.db;
}

// Brings a component's tables up to date before its store prepares statements on them.
Database& migrated(Database& db, const Schema& schema) {
    db.migrate(schema);
    return db;
}

Content content_of(const ServerSettings& settings) {
    std::optional<std::filesystem::path> profile;
    if (!settings.content_profile.empty()) profile = settings.content_profile;
    return load_content(settings.content_dir, profile);
}

}  // namespace

Services::Services(const ServerSettings& settings_, ServerLog& log_, UnixClock clock)
    : settings(settings_),
      log(log_),
      unix_time(std::move(clock)),
      content(content_of(settings_)),
      random(settings_.random_seed != 0 ? settings_.random_seed : fresh_seed()),
      db(database_path(settings_), database_options(settings_)),
      accounts(migrated(db, AccountStore::schema())),
      wallets(migrated(db, WalletStore::schema())),
      rewards(migrated(db, RewardStore::schema())),
      progress(migrated(db, ProgressStore::schema())),
      heroes(migrated(db, HeroStore::schema())),
      equipment(migrated(db, EquipmentStore::schema())),
      items(migrated(db, ItemStore::schema())),
      sign_ins(settings_.session_token_bytes),
      sign_in_limiter(settings_.sign_in_failures_per_account, settings_.sign_in_failures_per_address,
                      std::chrono::milliseconds(settings_.sign_in_failure_window_ms)),
      hasher(settings_.argon2_opslimit, settings_.argon2_memlimit) {}

}  // namespace pq::server
