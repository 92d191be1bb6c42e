// The playthrough bot: a fresh account tours every panel of the game against the real
// server through the headless client (the script in bot/tour.script), then idles for ten
// minutes of battle time on a server whose battle clock runs fast. Any tap that cannot
// land, any wait that runs out, the exception overlay or a crash fails it; after the idle
// the player must have gained experience and gold.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "table.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

constexpr int battle_clock_rate = 60;  // ten minutes of battles in ten seconds

/// The server's content as shipped, with a richer start for a player who must afford
/// everything once.
std::string tour_profile(const std::filesystem::path& folder) {
    const std::filesystem::path profile = folder / "profile";
    std::filesystem::create_directories(profile);
    std::ifstream in(PQ_ASSET_DIR "/server/starter.json");
    json starter = json::parse(in);
    starter["gold"] = 500000;
    std::ofstream(profile / "starter.json") << starter.dump();
    return profile.string();
}

std::string first_label(const json& dump) {
    return dump.contains("texts") && !dump["texts"].empty() ? dump["texts"][0].get<std::string>() : "";
}

TEST(PlaythroughBot, ANewPlayerToursEveryPanelAndIdlesTenMinutesWithoutAFailure) {
    test::TempFolder folder;
    const std::string settings = "\"starting_level\": 130, \"battle_clock_rate\": " +
                                 std::to_string(battle_clock_rate) + ", \"content_profile\": \"" +
                                 tour_profile(folder.path()) + "\"";
    Table table(settings);
    const std::filesystem::path shots = table.folder.path() / "shots";
    std::filesystem::create_directories(shots);
    Conversation bot(client_program,
                     {"--headless", "--script", "-", "--server", table.server.address(), "--prefs-dir",
                      (table.folder.path() / "prefs").string()},
                     table.environment);

    std::ifstream script(PQ_TOUR_SCRIPT);
    ASSERT_TRUE(script) << PQ_TOUR_SCRIPT;
    int said = 0;
    for (std::string line; std::getline(script, line);) {
        if (line.starts_with("screenshot ")) line = "screenshot " + (shots / line.substr(11)).string();
        bot.say(line);
        ++said;
    }
    const auto dump = [&](const std::string& control) {
        bot.say("dump " + control);
        return bot.await([&](const json& line) { return line.value("control", "") == control; },
                         std::chrono::seconds(90));
    };
    const json level_before = dump("arry_text 117");
    const json gold_before = dump("arry_text 21");

    // Idle: the client ticks on while the server's battles play ten minutes.
    const auto idle = std::chrono::seconds(600 / battle_clock_rate);
    for (auto end = std::chrono::steady_clock::now() + idle; std::chrono::steady_clock::now() < end;) {
        bot.say("ticks 25");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    const json level_after = dump("arry_text 117");
    const json gold_after = dump("arry_text 21");
    const Finished finished = bot.finish();

    for (const json& line : bot.lines()) {
        EXPECT_FALSE(line.contains("error")) << line.dump();
        EXPECT_FALSE(line.contains("overlay")) << line.dump();
    }
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_GE(std::distance(std::filesystem::directory_iterator(shots), {}), 25) << "a panel went unseen";
    std::cout << "toured " << said << " script lines; " << first_label(level_before) << " -> "
              << first_label(level_after) << ", gold " << first_label(gold_before) << " -> "
              << first_label(gold_after) << "\n";
    EXPECT_NE(first_label(level_after), first_label(level_before)) << "no experience in ten minutes";
    EXPECT_NE(first_label(gold_after), first_label(gold_before)) << "no gold in ten minutes";
}

}  // namespace
}  // namespace pq::e2e
