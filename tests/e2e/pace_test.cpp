// The idle pace through the real server and the headless client: the pace the server
// plays is the one the pace button shows, wherever it was set.
#include <gtest/gtest.h>

#include <fstream>

#include "player.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

/// A content profile in which every pace is earned from the start.
std::string every_pace_earned(const std::filesystem::path& folder) {
    const auto profile = folder / "profile";
    std::filesystem::create_directories(profile);
    nlohmann::json battle = nlohmann::json::parse(std::ifstream(PQ_ASSET_DIR "/server/battle.json"));
    battle["pace"]["speed_rebirths"] = {0, 0, 0};
    std::ofstream(profile / "battle.json") << battle.dump();
    return "\"content_profile\": " + nlohmann::json(profile.string()).dump();
}

TEST(Pace, ThePaceSetOnTheRebirthBattlePanelIsWhatThePaceButtonShows) {
    test::TempFolder profile_folder;
    Table table(every_pace_earned(profile_folder.path()));
    Player player(table, "快手", "pw-pace");
    EXPECT_EQ(label(player.run({}, "arry_button 15"), 0), "速度 1×");

    // The challenge screen, its rebirth-battle settings, the pace (the second value) set to 4.
    const auto button = player.run({"tap arry_button2 6", "tap arry_button3 15", "wait-reply get_zhuansheng_bat",
                                    "type 23 4", "tap arry_button3 16", "wait-reply zz_faosng", "wait-reply bat_sudu"},
                                   "arry_button 15");
    EXPECT_EQ(label(button, 0), "速度 4×");
    EXPECT_TRUE(player.received("bat_sudu|4"));
    EXPECT_EQ(player.finish().status, 0);
}

}  // namespace
}  // namespace pq::e2e
