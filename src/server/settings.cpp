/*
 * Turns JSON text into server settings through one table that maps each key to a setter, which
 * checks the value's kind and range and writes one field. `load_settings` reads a file and hands
 * its text to `apply_settings_json`, so both sources follow the same rules and report trouble as
 * `SettingsError`. Rules between fields belong to `check_settings`, which neither of them calls:
 * it has to run once every source has been applied. The default paths at the end are worked out
 * from the file system and the environment.
 */
#include "server/settings.hpp"

#include <sodium.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "install/data_dirs.hpp"

namespace pq::server {

// Sets the defaults that come from libsodium or from a search of the disk; the two argon2 fields
// have no initialiser in the class, so leaving them out here would leave them indeterminate.
ServerSettings::ServerSettings()
    : argon2_opslimit(crypto_pwhash_OPSLIMIT_INTERACTIVE),
      argon2_memlimit(crypto_pwhash_MEMLIMIT_INTERACTIVE),
      content_dir(default_content_dir()) {}

namespace {

using nlohmann::json;

// Checks one value and words its errors. It keeps views of the origin and the key, not copies, so
// it must not outlive them; `apply_settings_json` builds one for each key as a temporary that
// lasts for the setter's call.
class Reader {
public:
    Reader(std::string_view origin, std::string_view key) : origin_(origin), key_(key) {}

    // Never returns, which lets the checks below carry on without an else. A message reads:
    // a.json: setting "port" must be a whole number.
    [[noreturn]] void fail(std::string_view what) const {
        std::ostringstream text;
        text << origin_ << ": setting \"" << key_ << "\" " << what;
        throw SettingsError(text.str());
    }

    // The range is tested as `long long` and the value narrowed afterwards, so `min` and `max`
    // must themselves fit `Int`, or the cast could change a value that passed. Fractions,
    // exponents and booleans are refused by kind: 1.0 and 1e3 count as floating point even though
    // they are whole.
    template <typename Int>
    Int integer(const json& value, long long min, long long max) const {
        if (!value.is_number_integer()) fail("must be a whole number");
        // An unsigned value above the `long long` maximum is clamped to it, because a plain cast
        // would wrap: 18446744073709551615 would become -1, which `status_port` accepts. Clamped,
        // it exceeds 65535 and is refused.
        const long long got = value.is_number_unsigned()
                                  ? static_cast<long long>(std::min<unsigned long long>(
                                        value.get<unsigned long long>(),
                                        static_cast<unsigned long long>(std::numeric_limits<long long>::max())))
                                  : value.get<long long>();
        if (got < min || got > max) {
            fail("must lie between " + std::to_string(min) + " and " + std::to_string(max));
        }
        return static_cast<Int>(got);
    }

    // An empty text passes here; where a field may not be empty, as with `client_version`,
    // `check_settings` refuses it.
    std::string text(const json& value) const {
        if (!value.is_string()) fail("must be a text");
        return value.get<std::string>();
    }

private:
    std::string_view origin_;
    std::string_view key_;
};

using Setter = std::function<void(const Reader&, const json&, ServerSettings&)>;

// `Int` is deduced from the field, so the setter narrows to the field's own type. The bounds and
// the member pointer are captured by value, since the setter lives on in the table after this call
// returns.
template <typename Int>
Setter integer_setting(Int ServerSettings::*field, long long min, long long max) {
    return [=](const Reader& r, const json& v, ServerSettings& s) { s.*field = r.integer<Int>(v, min, max); };
}

// Takes `std::string` fields only; the path fields have lambdas of their own in the table, which
// assign the text to a path.
Setter text_setting(std::string ServerSettings::*field) {
    return [=](const Reader& r, const json& v, ServerSettings& s) { s.*field = r.text(v); };
}

// The upper bound for rows with no tighter limit; it fits an `int` field, so narrowing keeps the
// value.
constexpr long long big = std::numeric_limits<int>::max();

// The one list of keys a file may hold: a field without a row here is refused as an unknown
// setting. The table is built on the first call and shared afterwards. Its sorted order is also
// what `setting_names` returns, so an unordered container would break that function's promise.
const std::map<std::string, Setter, std::less<>>& setters() {
    // The argon2 rows take their limits from libsodium and cap the upper ones as unsigned numbers
    // before they become signed bounds, so a large maximum cannot turn negative and refuse every
    // value.
    static const std::map<std::string, Setter, std::less<>> table = {
        {"host", text_setting(&ServerSettings::host)},
        {"port", integer_setting(&ServerSettings::port, 0, 65535)},
        {"db", [](const Reader& r, const json& v, ServerSettings& s) { s.db = r.text(v); }},
        {"db_password_file", [](const Reader& r, const json& v, ServerSettings& s) { s.db_password_file = r.text(v); }},
        {"status_port", integer_setting(&ServerSettings::status_port, -1, 65535)},
        {"admin_socket", [](const Reader& r, const json& v, ServerSettings& s) { s.admin_socket = r.text(v); }},
        {"max_connections", integer_setting(&ServerSettings::max_connections, 1, big)},
        {"max_connections_per_address", integer_setting(&ServerSettings::max_connections_per_address, 1, big)},
        {"event_loops", integer_setting(&ServerSettings::event_loops, 0, 256)},
        {"max_line_bytes", integer_setting(&ServerSettings::max_line_bytes, 16, big)},
        {"max_buffered_bytes", integer_setting(&ServerSettings::max_buffered_bytes, 1024, big)},
        {"read_buffer_start_bytes", integer_setting(&ServerSettings::read_buffer_start_bytes, 64, big)},
        {"read_buffer_bytes", integer_setting(&ServerSettings::read_buffer_bytes, 256, big)},
        {"max_reply_bytes", integer_setting(&ServerSettings::max_reply_bytes, 256, big)},
        {"idle_timeout_ms", integer_setting(&ServerSettings::idle_timeout_ms, 1, big)},
        {"memory_release_delay_ms", integer_setting(&ServerSettings::memory_release_delay_ms, 0, big)},
        {"client_version", text_setting(&ServerSettings::client_version)},
        {"max_account_name_chars", integer_setting(&ServerSettings::max_account_name_chars, 1, 1024)},
        {"max_password_chars", integer_setting(&ServerSettings::max_password_chars, 1, 1024)},
        {"max_display_name_chars", integer_setting(&ServerSettings::max_display_name_chars, 1, 1024)},
        {"sign_in_free_failures", integer_setting(&ServerSettings::sign_in_free_failures, 0, big)},
        {"sign_in_first_delay_ms", integer_setting(&ServerSettings::sign_in_first_delay_ms, 1, big)},
        {"sign_in_max_delay_ms", integer_setting(&ServerSettings::sign_in_max_delay_ms, 1, big)},
        {"sign_in_failures_per_address", integer_setting(&ServerSettings::sign_in_failures_per_address, 1, big)},
        {"sign_in_failure_window_ms", integer_setting(&ServerSettings::sign_in_failure_window_ms, 1, big)},
        {"argon2_opslimit", integer_setting(&ServerSettings::argon2_opslimit, crypto_pwhash_OPSLIMIT_MIN,
                                    std::min<unsigned long long>(crypto_pwhash_OPSLIMIT_MAX, big))},
        {"argon2_memlimit", integer_setting(&ServerSettings::argon2_memlimit, crypto_pwhash_MEMLIMIT_MIN,
                                    std::min<unsigned long long>(crypto_pwhash_MEMLIMIT_MAX,
                                                                 std::numeric_limits<long long>::max()))},
        {"hash_threads", integer_setting(&ServerSettings::hash_threads, 0, 256)},
        {"session_token_bytes", integer_setting(&ServerSettings::session_token_bytes, 16, 64)},
        {"session_pair_keep_ms", integer_setting(&ServerSettings::session_pair_keep_ms, 0, big)},
        {"starting_level", integer_setting(&ServerSettings::starting_level, 1, big)},
        {"registrations_per_address", integer_setting(&ServerSettings::registrations_per_address, 1, big)},
        {"registration_window_ms", integer_setting(&ServerSettings::registration_window_ms, 1, big)},
        {"sign_in_deadline_ms", integer_setting(&ServerSettings::sign_in_deadline_ms, 1, big)},
        {"sqlite_busy_timeout_ms", integer_setting(&ServerSettings::sqlite_busy_timeout_ms, 0, big)},
        {"sqlite_synchronous",
         [](const Reader& r, const json& v, ServerSettings& s) {
             std::string mode = r.text(v);
             // The match is exact: "FULL" is refused. The test comes before the move, which leaves
             // `mode` unspecified.
             if (mode != "full" && mode != "normal") r.fail("must be \"full\" or \"normal\"");
             s.sqlite_synchronous = std::move(mode);
         }},
        {"sqlite_checkpoint_interval_ms", integer_setting(&ServerSettings::sqlite_checkpoint_interval_ms, 0, big)},
        {"commit_group_ms", integer_setting(&ServerSettings::commit_group_ms, 0, 1000)},
        {"content_dir", [](const Reader& r, const json& v, ServerSettings& s) { s.content_dir = r.text(v); }},
        {"content_profile", [](const Reader& r, const json& v, ServerSettings& s) { s.content_profile = r.text(v); }},
        {"random_seed", integer_setting(&ServerSettings::random_seed, 0, std::numeric_limits<long long>::max())},
        {"timer_batch", integer_setting(&ServerSettings::timer_batch, 1, big)},
        {"battle_clock_rate", integer_setting(&ServerSettings::battle_clock_rate, 1, 100000)},
        {"daily_bonus_gold", integer_setting(&ServerSettings::daily_bonus_gold, 0, big)},
        {"daily_bonus_member_gold", integer_setting(&ServerSettings::daily_bonus_member_gold, 0, big)},
        {"ad_views_per_day", integer_setting(&ServerSettings::ad_views_per_day, 0, big)},
        {"day_start_utc_offset_minutes", integer_setting(&ServerSettings::day_start_utc_offset_minutes, -14 * 60, 14 * 60)},
        {"chat_lines_per_window", integer_setting(&ServerSettings::chat_lines_per_window, 1, big)},
        {"chat_window_seconds", integer_setting(&ServerSettings::chat_window_seconds, 1, big)},
        {"max_chat_chars", integer_setting(&ServerSettings::max_chat_chars, 1, 1000)},
    };
    return table;
}

}  // namespace

void apply_settings_json(std::string_view text, std::string_view origin, ServerSettings& into) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        throw SettingsError(std::string(origin) + ": not JSON: " + error.what());
    }
    // An empty object passes and changes nothing, while a list or a bare value is refused.
    if (!document.is_object()) throw SettingsError(std::string(origin) + ": must hold one JSON object");

    // Work on a copy so a bad file changes nothing.
    ServerSettings result = into;
    // The library keeps an object's keys sorted, so with several bad settings the error names the
    // first in alphabetical order, not the first in the file.
    for (const auto& [key, value] : document.items()) {
        const auto setter = setters().find(key);
        // Refusing unknown keys keeps a misspelled one from leaving its default in force
        // unnoticed.
        if (setter == setters().end()) throw SettingsError(std::string(origin) + ": unknown setting \"" + key + "\"");
        setter->second(Reader(origin, key), value, result);
    }
    into = std::move(result);
}

void load_settings(const std::filesystem::path& file, ServerSettings& into) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(file.string() + ": cannot be read");
    std::ostringstream content;
    // An empty file gives an empty text, which the parser then refuses as not JSON.
    content << in.rdbuf();
    apply_settings_json(content.str(), file.string(), into);
}

// Holds the rules that a single row's range cannot express. Equal values pass in all three
// comparisons.
void check_settings(const ServerSettings& settings) {
    if (settings.max_reply_bytes > settings.max_buffered_bytes) {
        throw SettingsError("max_buffered_bytes must hold at least one reply of max_reply_bytes");
    }
    // A file that sets only `read_buffer_bytes` to 256 passes its row's range, yet fails here
    // because the starting size is still 512.
    if (settings.read_buffer_start_bytes > settings.read_buffer_bytes) {
        throw SettingsError("read_buffer_bytes must be at least read_buffer_start_bytes");
    }
    if (settings.sign_in_max_delay_ms < settings.sign_in_first_delay_ms) {
        throw SettingsError("sign_in_max_delay_ms must be at least sign_in_first_delay_ms");
    }
    if (settings.client_version.empty() || settings.client_version.find_first_of("|;") != std::string::npos) {
        throw SettingsError("client_version must be a non-empty text without '|' or ';'");
    }
}

std::vector<std::string> setting_names() {
    std::vector<std::string> names;
    for (const auto& [name, setter] : setters()) names.push_back(name);
    return names;
}

std::filesystem::path default_content_dir() {
    // The search runs once, on the first call, and its result holds for the life of the process: a
    // folder that appears later is not noticed.
    static const std::filesystem::path found = [] {
        const std::filesystem::path built = PQ_SERVER_CONTENT_DIR;
        // The candidates are parent folders, so the built-in path goes in as its parent and
        // "server" is added back to each one tried.
        for (const auto& dir : install::data_dir_candidates(install::program_dir(), built.parent_path())) {
            std::error_code ignored;
            // With an error code the test does not throw: a folder that cannot be examined counts
            // as absent and the search goes on.
            if (std::filesystem::is_directory(dir / "server", ignored)) return dir / "server";
        }
        return built;  // missing too: loading the content names it
    }();
    return found;
}

// Only composes the path; it neither creates folders nor checks that the file exists.
std::filesystem::path default_database_path() {
    std::filesystem::path base;
    // An unset, empty or relative XDG_DATA_HOME is passed over: with "data" there and HOME set to
    // /home/a, the base is /home/a/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        // With neither variable usable, the database's place depends on the folder the server was
        // started from.
        base = std::filesystem::current_path();
    }
    return base / "panelquest" / "server.sqlite3";
}

}  // namespace pq::server
