#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/wire.hpp"

namespace pq::server {

/// Every limit, port, path and identifier the server uses. Defaults suit one machine
/// running the whole game; a JSON settings file (see `load_settings`) overrides them.
struct ServerSettings {
    // Listening
    std::string host = "127.0.0.1";
    std::uint16_t port = 10005;  ///< the port of the server table entry the client's group selects
    std::filesystem::path db;    ///< empty: `default_database_path()`
    /// A file whose first line is the PostgreSQL password; empty: the credential
    /// `pg-password` in $CREDENTIALS_DIRECTORY when systemd gives one.
    std::filesystem::path db_password_file;
    int max_connections = 4096;
    int max_connections_per_address = 32;  ///< so one address cannot take every slot
    /// Event loops carrying the connections (0: one per core). With more than one, the
    /// game runs on a loop of its own and these only read and write.
    int event_loops = 1;
    /// The operator's HTTP port (`/health`, `/metrics`), on 127.0.0.1 only; -1: none,
    /// 0: a free port the system picks (it is logged).
    int status_port = -1;
    /// The operators' Unix socket (`panelquest-admin`), made 0600 for the server's user;
    /// empty: none. Never a network port.
    std::filesystem::path admin_socket;

    // Framing
    std::size_t max_line_bytes = 64 * 1024;
    std::size_t max_buffered_bytes = 1024 * 1024;  ///< replies waiting to be written, per connection
    std::size_t read_buffer_start_bytes = 512;  ///< each connection's first read buffer
    std::size_t read_buffer_bytes = 16 * 1024;       ///< the most it grows to while reads fill it
    std::size_t max_reply_bytes = 102400;  ///< one read of the client, terminator included
    int idle_timeout_ms = 60'000;
    /// After connections close, free memory goes back to the system once none has closed
    /// for this long, so a wave of closes costs one release.
    int memory_release_delay_ms = 1000;

    // Sign-in
    std::string client_version{net::client_version};
    int max_account_name_chars = 20;
    int max_password_chars = 32;
    int max_display_name_chars = 12;
    // The sign-in throttle (docs/rules/accounts.md): one account from one address waits
    // after its free failures, doubling up to the cap; one address has a budget in all.
    int sign_in_free_failures = 3;
    int sign_in_first_delay_ms = 1000;
    int sign_in_max_delay_ms = 60'000;
    int sign_in_failures_per_address = 100;
    int sign_in_failure_window_ms = 15 * 60'000;  ///< failures older than this are forgotten
    std::uint64_t argon2_opslimit;  ///< defaults: libsodium's interactive cost
    std::size_t argon2_memlimit;
    int hash_threads = 0;  ///< 0: one per core
    int session_token_bytes = 16;
    /// How long a player's session pair outlives their last connection: a client that
    /// reconnects within it keeps its pair; after it the pair is forgotten.
    int session_pair_keep_ms = 10 * 60'000;
    int starting_level = 1;
    // Registration and sign-in deadline (docs/rules/accounts.md): registrations one address
    // may start within the window, and how long a connection may stay without signing in.
    int registrations_per_address = 10;
    int registration_window_ms = 60 * 60'000;
    int sign_in_deadline_ms = 120'000;

    // Storage
    int sqlite_busy_timeout_ms = 5000;
    std::string sqlite_synchronous = "full";  ///< "full" or "normal"
    /// How often a thread moves the write-ahead log into the file; 0: SQLite does it in a commit.
    int sqlite_checkpoint_interval_ms = 1000;
    /// How long (battle-clock ms) an idle win's pay may wait to share its commit with
    /// others; 0 commits each alone.
    int commit_group_ms = 20;

    // Game content: the numbers of every rule
    std::filesystem::path content_dir;      ///< the shipped content folder (assets/server)
    std::filesystem::path content_profile;  ///< empty, or a folder whose files replace those of content_dir
    std::uint64_t random_seed = 0;          ///< 0: seeded from the system; else every roll repeats
    int timer_batch = 256;      ///< timers run in one go before socket work gets its turn
    int battle_clock_rate = 1;  ///< battle-clock milliseconds per real one: above 1 for demos and tests

    // Daily bonus and advertisement allowance
    std::int64_t daily_bonus_gold = 1000;
    std::int64_t daily_bonus_member_gold = 2000;
    int ad_views_per_day = 10;
    int day_start_utc_offset_minutes = 8 * 60;  ///< the game's day turns at midnight, China time

    // Chat (docs/rules/chat.md): lines per player within a sliding window, and their length
    int chat_lines_per_window = 4;
    int chat_window_seconds = 10;
    int max_chat_chars = 60;

    ServerSettings();
};

/// A settings file that cannot be read, is not JSON, names an unknown setting or gives a
/// value of the wrong kind or out of range. The message names the file and the key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a JSON object of settings over `into`; keys absent from the file keep their value.
void load_settings(const std::filesystem::path& file, ServerSettings& into);

/// The same from JSON text; `origin` names the text in error messages.
void apply_settings_json(std::string_view text, std::string_view origin, ServerSettings& into);

/// Refuses combinations no server can run with (for settings from any source).
void check_settings(const ServerSettings& settings);

/// Every key a settings file may hold, in alphabetical order.
std::vector<std::string> setting_names();

/// The shipped content folder: `server` in the first of the data folders an installed or
/// built program looks in (see `install::data_dir_candidates`) that has one.
std::filesystem::path default_content_dir();

/// `$XDG_DATA_HOME/panelquest/server.sqlite3`, else under `~/.local/share`.
std::filesystem::path default_database_path();

}  // namespace pq::server
