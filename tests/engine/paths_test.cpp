/*
 * Feeds made-up environments to resolve_app_paths and compares the folders it returns, one table
 * row per environment. The lookup is passed in as a function, so a row can set its variables
 * without changing those of the process.
 */
#include "engine/paths.hpp"

#include <gtest/gtest.h>

#include <map>

namespace pq::engine {
namespace {

struct PathCase {
    const char* label;
    std::map<std::string, std::string> environment;
    // Empty means no override, and the result must then report preferences_overridden as false.
    std::optional<std::filesystem::path> override_folder;
    std::string config, data, preferences;
};

// Cases print as their label, so test names stay short and the same from run to run.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.label; }

class AppPathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(AppPathsTest, FollowTheBaseDirectoryRules) {
    const PathCase& c = GetParam();
    // Nullopt stands for an unset variable and an empty string for one set to nothing, so the
    // resolver can tell them apart.
    const auto env = [&](std::string_view name) -> std::optional<std::string> {
        const auto it = c.environment.find(std::string(name));
        return it == c.environment.end() ? std::nullopt : std::optional(it->second);
    };
    const AppPaths paths = resolve_app_paths(PathOptions{.preferences_override = c.override_folder}, env);
    EXPECT_EQ(paths.config_dir, c.config);
    EXPECT_EQ(paths.data_dir, c.data);
    EXPECT_EQ(paths.preferences_dir, c.preferences);
    EXPECT_EQ(paths.preferences_overridden, c.override_folder.has_value());
}

// In RelativeOrEmptyXdgIgnored the relative cfg and the empty data value both fall back to folders
// under HOME. An override becomes the preferences folder as given, with no panelquest added, and
// leaves config and data alone.
INSTANTIATE_TEST_SUITE_P(
    Environments, AppPathsTest,
    ::testing::Values(
        PathCase{"HomeFallbacks", {{"HOME", "/home/p"}}, {},
                 "/home/p/.config/panelquest", "/home/p/.local/share/panelquest", "/home/p/.config/panelquest"},
        PathCase{"XdgFolders", {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}}, {},
                 "/cfg/panelquest", "/data/panelquest", "/cfg/panelquest"},
        PathCase{"RelativeOrEmptyXdgIgnored", {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}}, {},
                 "/home/p/.config/panelquest", "/home/p/.local/share/panelquest", "/home/p/.config/panelquest"},
        PathCase{"PreferencesOverridden", {{"HOME", "/home/p"}}, std::filesystem::path("/tmp/run1"),
                 "/home/p/.config/panelquest", "/home/p/.local/share/panelquest", "/tmp/run1"}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

}  // namespace
}  // namespace pq::engine
