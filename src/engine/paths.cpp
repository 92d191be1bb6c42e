/*
 * Works out per-user folders from environment variables, falling back to the home folder and then
 * to the account database. Variables are read through the lookup passed in, so a caller can supply
 * its own values. Paths are only computed; the disk is not touched.
 */
#include "engine/paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace pq::engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absolute_variable(const EnvironmentLookup& environment, std::string_view name) {
    const auto value = environment(name);
    // A variable set to an empty string counts as unset, so the fallback applies.
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;  // relative values are to be ignored
    return path;
}

fs::path account_home() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no fixed limit, hence the default size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] == '\0')
        throw std::runtime_error("no home folder: HOME is not set and the account has none");
    // The entry's strings point into `buffer`, so the path must copy the text before the buffer is
    // destroyed on return.
    return fs::path(found->pw_dir);
}

fs::path home(const EnvironmentLookup& environment) {
    if (auto from_environment = absolute_variable(environment, "HOME")) return *from_environment;
    return account_home();
}

fs::path base(const EnvironmentLookup& environment, std::string_view variable, const fs::path& fallback) {
    if (auto from_environment = absolute_variable(environment, variable)) return *from_environment;
    // Home is looked up only when the variable gives no usable path, so a missing home does no
    // harm otherwise.
    return home(environment) / fallback;
}

}  // namespace

EnvironmentLookup process_environment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // A string_view need not end in a null character, which getenv requires, so a string is
        // built first.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

AppPaths resolve_app_paths(const PathOptions& options, const EnvironmentLookup& environment) {
    AppPaths paths;
    paths.config_dir = base(environment, "XDG_CONFIG_HOME", ".config") / options.app_folder;
    paths.data_dir = base(environment, "XDG_DATA_HOME", fs::path(".local") / "share") / options.app_folder;
    // The override moves the preferences alone; the other two folders are still resolved above and
    // may still need a home.
    if (options.preferences_override) {
        paths.preferences_dir = *options.preferences_override;
        paths.preferences_overridden = true;
    } else {
        paths.preferences_dir = paths.config_dir;
    }
    return paths;
}

}  // namespace pq::engine
