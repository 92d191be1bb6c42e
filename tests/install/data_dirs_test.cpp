// An installed program finds the data of its own prefix; one run from the build tree keeps
// the source tree's; --assets still decides when given.
#include <gtest/gtest.h>

#include "game/command_line.hpp"
#include "install/data_dirs.hpp"
#include "support/temp_folder.hpp"

namespace pq {
namespace {

/// A folder the client accepts as its assets.
std::filesystem::path assets_in(const test::TempFolder& folder, const std::string& dir) {
    // Both settings.json and a scenes folder are laid down, and create_directories also makes
    // missing parents, so callers can pass nested paths such as "usr/share/panelquest".
    folder.write(dir + "/settings.json", "{}");
    std::filesystem::create_directories(folder / dir / "scenes");
    return folder / dir;
}

// The prefix is the parent of the program's folder, so /opt/pq/bin leads to
// /opt/pq/share/panelquest. The size is asserted first because the lines after it index the list.
TEST(DataDirs, APrefixsOwnShareFolderComesBeforeTheBuildsAndTheConfiguredOne) {
    const auto candidates = install::data_dir_candidates("/opt/pq/bin", "/src/pq/assets");
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], "/opt/pq/share/panelquest");
    EXPECT_EQ(candidates[1], "/src/pq/assets");
    EXPECT_EQ(candidates[2], install::configured_data_dir());
    // Empty paths add no candidate of their own, which leaves the configured folder alone in the
    // list.
    EXPECT_EQ(install::data_dir_candidates({}, {}), std::vector<std::filesystem::path>{install::configured_data_dir()});
    EXPECT_FALSE(install::program_dir().empty());
}

TEST(FindAssets, PicksTheFirstUsableFolderAndNamesThemAllWhenNoneIs) {
    const test::TempFolder folder;
    const auto built = assets_in(folder, "src/assets");
    const auto installed = assets_in(folder, "usr/share/panelquest");
    const auto asked = assets_in(folder, "mine");
    const auto bin = folder / "usr/bin";
    const auto build_bin = folder / "build/apps/client";

    // From usr/bin the share folder is usr/share/panelquest, which was made above, so it beats the
    // built one. From build/apps/client it would be build/apps/share/panelquest, which does not
    // exist, so the search moves on to the source's folder.
    EXPECT_EQ(app::find_assets(std::nullopt, built, bin), installed) << "an installed program uses its own";
    EXPECT_EQ(app::find_assets(std::nullopt, built, build_bin), built) << "the build tree keeps the source's";
    EXPECT_EQ(app::find_assets(asked, built, bin), asked);
    EXPECT_EQ(app::find_assets(std::nullopt, folder / "gone", folder / "bundle"),
              assets_in(folder, "bundle/assets")) << "a folder beside the program still serves";

    // The folder "empty" was never made. Usable built and installed folders are at hand, yet the
    // call must throw and not fall back to them.
    EXPECT_THROW(app::find_assets(folder / "empty", built, bin), app::CommandLineError) << "--assets is not ignored";
    try {
        (void)app::find_assets(std::nullopt, folder / "gone", folder / "nowhere/bin");
        ADD_FAILURE() << "found assets in an empty tree";
    } catch (const app::CommandLineError& error) {
        // The message has to name the folders that were tried, here the share folder derived from
        // nowhere/bin and the missing built one, and the option that settles the matter.
        const std::string message = error.what();
        EXPECT_NE(message.find((folder / "nowhere/share/panelquest").string()), std::string::npos) << message;
        EXPECT_NE(message.find((folder / "gone").string()), std::string::npos) << message;
        EXPECT_NE(message.find("--assets"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace pq
