#pragma once

#include <span>
#include <string_view>

#include "server/settings.hpp"

namespace pq::server {

struct CommandLine {
    ServerSettings settings;
    bool help = false;
};

/// Reads `--host H --port P --db PATH --config FILE --help` (without the program
/// name). The settings file is applied first and the other options over it, whatever
/// their order. Throws SettingsError for an unknown option, a missing or bad value.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

std::string_view usage_text();

}  // namespace pq::server
