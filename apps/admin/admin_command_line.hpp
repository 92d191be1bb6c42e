#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/admin/admin_protocol.hpp"

namespace pq::admin_tool {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool help = false;
    std::filesystem::path socket;
    server::admin::Request request;
};

/// The help text, which is also the manual page's synopsis.
std::string usage_text();

/// Reads the options and the command; `now` (Unix seconds) turns `--for` into an end time,
/// and `environment_socket` is $PANELQUEST_ADMIN_SOCKET when set.
CommandLine parse_command_line(std::span<const std::string_view> arguments, std::int64_t now,
                               std::string_view environment_socket);

/// "90s", "30m", "12h", "7d" as seconds; throws `UsageError` on anything else.
std::int64_t parse_duration(std::string_view text);
/// "2027-01-05T20:00:00Z" (seconds optional), a UTC time, as Unix seconds; or a bare
/// number of Unix seconds. Throws `UsageError` on anything else.
std::int64_t parse_end_time(std::string_view text);

}  // namespace pq::admin_tool
