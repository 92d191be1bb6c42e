/*
 * Turns the tool's arguments into a request and the path of the socket to send it to. Leading
 * options are read first, then the command word, and whatever follows is passed on as the
 * command's arguments without being checked here. The socket path is settled last, from an option,
 * a JSON settings file or the environment's value. Bad input leaves as UsageError, and the current
 * time and the environment's value are handed in by the caller.
 */
#include "admin_command_line.hpp"

#include <charconv>
#include <ctime>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

namespace pq::admin_tool {

namespace {

// Accepts the text only if all of it is one decimal number that fits 64 bits. A minus sign is
// allowed, a plus sign or leading space is not, and "12x" fails because parsing stops before the
// end.
std::optional<std::int64_t> whole_number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The `admin_socket` of a server's settings file.
std::filesystem::path socket_of(const std::filesystem::path& config) {
    std::ifstream in(config);
    if (!in) throw UsageError("cannot read " + config.string());
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // the next line tests for.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) throw UsageError(config.string() + " is not a JSON object");
    const auto found = settings.find("admin_socket");
    // The order matters: the iterator is checked before it is followed, and the type before get,
    // which would throw a JSON exception, not a UsageError, for a number.
    if (found == settings.end() || !found->is_string() || found->get<std::string>().empty())
        throw UsageError(config.string() + " opens no admin socket (its \"admin_socket\" is not set)");
    return found->get<std::string>();
}

}  // namespace

// The exit statuses at the end of the text are the ones main returns, so change both together.
std::string usage_text() {
    return "usage: panelquest-admin [--socket PATH | --config FILE] [--reason TEXT] [--until TIME | --for DURATION]\n"
           "                        COMMAND [ARGUMENTS...]\n"
           "Acts on a running panelquest-server through its operators' socket (the setting\n"
           "\"admin_socket\"), as the user the server runs as. Every action is written to the\n"
           "audit with the operator's user name and the reason.\n"
           "\n"
           "options:\n"
           "  --socket PATH     the server's admin socket (default: $PANELQUEST_ADMIN_SOCKET)\n"
           "  --config FILE     the server's settings file, whose \"admin_socket\" is used\n"
           "  --reason TEXT     why (required by kick, ban, mute and grant; kept in the audit)\n"
           "  --until TIME      when a ban or mute ends: 2027-01-05T20:00Z (UTC) or Unix seconds\n"
           "  --for DURATION    the same, from now: 90s, 30m, 12h, 7d\n"
           "  --help            this text\n"
           "\n"
           "commands:\n"
           "  players                         who is signed in, on which server\n"
           "  show ACCOUNT                    level, gold, goods and where signed in\n"
           "  kick ACCOUNT                    ends the player's sessions on every server\n"
           "  ban ACCOUNT                     refuses the account's sign-in and kicks it\n"
           "  unban ACCOUNT\n"
           "  mute ACCOUNT                    refuses the player's chat\n"
           "  unmute ACCOUNT\n"
           "  announce TEXT...                a broadcast line to every player of every server\n"
           "  grant ACCOUNT gold N            sends N gold by mail, in one transaction\n"
           "  grant ACCOUNT item KIND N       sends N bound items of KIND by mail\n"
           "  audit [N]                       the latest N actions (default 50), newest first\n"
           "\n"
           "exit status: 0 done, 1 refused or failed by the server, 2 bad usage, 3 no server\n";
}

std::int64_t parse_duration(std::string_view text) {
    // Needs at least one digit and a unit; this also keeps back() off an empty text.
    if (text.size() < 2) throw UsageError("a duration is a number and s, m, h or d: \"" + std::string(text) + "\"");
    const char unit = text.back();
    const auto count = whole_number(text.substr(0, text.size() - 1));
    // An unknown unit gives scale 0, which the next test refuses. "12h" becomes 12 * 3600 = 43200.
    const std::int64_t scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
    // The 32-bit cap on the count keeps the product far inside 64 bits: even in days it stays
    // below 2 * 10^14, which leaves room for the caller to add the current time.
    if (!count || *count <= 0 || scale == 0 || *count > std::numeric_limits<std::int32_t>::max())
        throw UsageError("a duration is a number and s, m, h or d: \"" + std::string(text) + "\"");
    return *count * scale;
}

// Tries a bare number first, then the date form. Neither is compared with the present, so a past
// time is returned as it is.
std::int64_t parse_end_time(std::string_view text) {
    if (const auto seconds = whole_number(text)) return *seconds;
    // Zeroed because strptime sets only the fields it reads; without a seconds part, tm_sec stays
    // 0.
    std::tm parts{};
    // strptime needs a closing NUL, which a string_view does not promise.
    const std::string copy(text);
    const char* rest = strptime(copy.c_str(), "%Y-%m-%dT%H:%M", &parts);
    if (rest && *rest == ':') rest = strptime(rest, ":%S", &parts);
    // Exactly "Z" must remain, so a missing zone, another offset or trailing text is refused, as
    // is a failed parse, where rest is null.
    if (!rest || std::string_view(rest) != "Z")
        throw UsageError("an end time is like 2027-01-05T20:00Z (UTC) or Unix seconds: \"" + copy + "\"");
    // timegm takes the fields as UTC, where mktime would apply the local zone. 2027-01-05T20:00Z
    // gives 1799179200.
    return static_cast<std::int64_t>(timegm(&parts));
}

CommandLine parse_command_line(std::span<const std::string_view> arguments, std::int64_t now,
                               std::string_view environment_socket) {
    CommandLine result;
    std::optional<std::filesystem::path> socket, config;
    std::size_t i = 0;
    // Options count only before the command: the loop stops at the first argument without "--",
    // and later ones, even with "--", go to the command.
    for (; i < arguments.size() && arguments[i].starts_with("--"); ++i) {
        const std::string_view option = arguments[i];
        // Returns before a command or socket is demanded, so socket is still empty and the caller
        // must test help first.
        if (option == "--help") {
            result.help = true;
            return result;
        }
        if (option != "--socket" && option != "--config" && option != "--reason" && option != "--until" &&
            option != "--for")
            throw UsageError("unknown option " + std::string(option));
        if (i + 1 >= arguments.size()) throw UsageError(std::string(option) + " needs a value");
        // Steps over the value, whatever it looks like, so the loop's own increment lands on the
        // next option.
        const std::string_view value = arguments[++i];
        // A repeated --socket, --config or --reason keeps the last value. --until and --for fill
        // the same field, so a second of either is refused.
        if (option == "--socket") socket = std::string(value);
        else if (option == "--config") config = std::string(value);
        else if (option == "--reason") result.request.reason = std::string(value);
        else if (result.request.until) throw UsageError("give --until or --for once");
        else if (option == "--until") result.request.until = parse_end_time(value);
        else result.request.until = now + parse_duration(value);
    }
    if (i == arguments.size()) throw UsageError("no command given");
    result.request.command = std::string(arguments[i]);
    for (++i; i < arguments.size(); ++i) result.request.args.emplace_back(arguments[i]);

    if (socket && config) throw UsageError("give --socket or --config, not both");
    // Options outrank the environment, and an empty environment value counts as unset. The
    // settings file is opened only here, once the rest of the line has been accepted.
    if (socket) result.socket = *socket;
    else if (config) result.socket = socket_of(*config);
    else if (!environment_socket.empty()) result.socket = std::string(environment_socket);
    else throw UsageError("no socket: give --socket PATH or --config FILE, or set PANELQUEST_ADMIN_SOCKET");
    return result;
}

}  // namespace pq::admin_tool
