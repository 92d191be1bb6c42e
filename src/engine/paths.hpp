#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pq::engine {

/// Reads one environment variable; empty optional when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// The real process environment.
EnvironmentLookup process_environment();

struct PathOptions {
    std::string app_folder = "panelquest";  ///< our subfolder of the XDG base folders
    /// Keeps the preferences (and the remembered password, as a file) in this folder
    /// instead of the user's configuration folder: tests and the headless driver.
    std::optional<std::filesystem::path> preferences_override;
};

/// Where this user's files live.
struct AppPaths {
    std::filesystem::path config_dir;       ///< $XDG_CONFIG_HOME/panelquest, else ~/.config/panelquest
    std::filesystem::path data_dir;         ///< $XDG_DATA_HOME/panelquest, else ~/.local/share/panelquest
    std::filesystem::path preferences_dir;  ///< config_dir, or the override
    bool preferences_overridden = false;
};

/// Resolves the folders by the XDG base-directory rules: a base variable counts only when
/// it holds an absolute path, else the fallback under the home folder ($HOME, else the
/// account's home from the password database). Nothing is created here.
/// Throws std::runtime_error when no home folder can be found and a fallback is needed.
AppPaths resolve_app_paths(const PathOptions& options = {},
                           const EnvironmentLookup& environment = process_environment());

}  // namespace pq::engine
