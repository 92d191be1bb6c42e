#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/client.hpp"

namespace pq::app {

/// A command line that cannot be used; the message says why.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What `panelquest` is asked to do.
struct CommandLine {
    std::optional<std::filesystem::path> prefs_dir;  ///< --prefs-dir DIR
    std::optional<std::filesystem::path> settings;   ///< --settings FILE
    std::optional<ServerAddress> server;             ///< --server HOST:PORT
    std::optional<std::filesystem::path> assets;     ///< --assets DIR
    bool help = false;
};

/// Reads the arguments after the program's name; throws CommandLineError.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

std::string usage_text();

/// The assets folder: the one asked for, else the first of `install::data_dir_candidates`
/// (an installed program's own share folder before the build's) and `assets` beside the
/// program that holds the scenes and settings. Throws CommandLineError when none does.
std::filesystem::path find_assets(const std::optional<std::filesystem::path>& asked,
                                  const std::filesystem::path& build_assets,
                                  const std::filesystem::path& program_dir);

}  // namespace pq::app
