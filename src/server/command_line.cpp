/*
 * Turns the arguments into one checked settings object. The loop only collects values; nothing
 * reaches the settings until every argument has been read. They are then built in layers:
 * defaults, settings file, options, a check of the result and last the database password step,
 * which is given the credentials directory from the environment.
 */
#include "server/command_line.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include "net/wire.hpp"
#include "server/storage/database_password.hpp"

namespace pq::server {

std::string_view usage_text() {
    return "usage: panelquest-server [--host ADDRESS] [--port PORT] [--db FILE|URL] [--config FILE]\n"
           "  --host    address to listen on (default 127.0.0.1)\n"
           "  --port    port to listen on (default 10005)\n"
           "  --db      SQLite database file (default under the user's data folder), or a\n"
           "            postgresql://user@host:port/name URL that several servers may share\n"
           "  --config  JSON settings file; unknown keys are refused\n"
           "  --help    this text\n";
}

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
    CommandLine result;
    // Empty means the option was not given, which leaves the layer below untouched. An option
    // given twice keeps its last value.
    std::optional<std::string> host, db, config;
    std::optional<int> port;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // Returns at once with the settings at their defaults and unchecked, so callers test
        // `help` first. Arguments after it are not looked at.
        if (option == "--help" || option == "-h") {
            result.help = true;
            return result;
        }
        if (option != "--host" && option != "--port" && option != "--db" && option != "--config") {
            throw SettingsError("unknown option " + std::string(option));
        }
        if (i + 1 >= arguments.size()) throw SettingsError(std::string(option) + " needs a value");
        // The next argument is the value whatever it looks like; `++i` keeps it from being read as
        // an option.
        const std::string value(arguments[++i]);
        if (option == "--host") {
            host = value;
        } else if (option == "--db") {
            db = value;
        } else if (option == "--config") {
            config = value;
        } else {
            // An int, so that 65536 or -1 is seen and refused before the port is narrowed to 16
            // bits below.
            int number = 0;
            if (!net::parse_int(value, number) || number < 0 || number > 65535) {
                throw SettingsError("--port must be a number from 0 to 65535");
            }
            port = number;
        }
    }

    if (config) load_settings(*config, result.settings);
    if (host) result.settings.host = *host;
    if (port) result.settings.port = static_cast<std::uint16_t>(*port);
    if (db) result.settings.db = *db;
    check_settings(result.settings);
    // `getenv` gives null when the variable is unset, and that null is passed on.
    apply_database_password(result.settings, std::getenv("CREDENTIALS_DIRECTORY"));
    return result;
}

}  // namespace pq::server
