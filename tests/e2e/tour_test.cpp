// The playthrough bot: a fresh account tours every panel of the game against the real
// server through the headless client (the script in bot/tour.script), fighting each battle
// mode once, entering a demon-cave room and buying on the way a ring a second player has
// put on the market, then idles for ten minutes of battle time on a server whose battle
// clock runs fast. Any tap that cannot land, any wait that runs out, the exception overlay
// or a crash fails it; after the idle the player must have more experience, gold, items and
// pieces than before, as the server reports them. The pictures it takes, a contact sheet of
// them all and its transcript stay in the build tree (kTourFolder).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "player.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

constexpr int battle_clock_rate = 60;  // ten minutes of battles in ten seconds
const std::filesystem::path kTourFolder = PQ_BINARY_DIR "/tests/e2e/tour";
const std::filesystem::path contact_sheet_program =
    PQ_BINARY_DIR "/tools/contact_sheet/panelquest-contact-sheet";

json read_asset(const std::string& name) {
    std::ifstream in(PQ_ASSET_DIR "/server/" + name);
    return json::parse(in);
}

/// The server's content as shipped, with a richer start for a player who must afford
/// everything once, drops common enough that ten minutes of hunting surely bring an item
/// and a piece, and a bag that room never runs out of meanwhile.
std::string tour_profile(const std::filesystem::path& folder) {
    const std::filesystem::path profile = folder / "profile";
    std::filesystem::create_directories(profile);
    json starter = read_asset("starter.json");
    starter["gold"] = 500000;
    std::ofstream(profile / "starter.json") << starter.dump();
    json world = read_asset("world.json");
    world["hunting"]["item_chance_percent"] = 60;
    world["hunting"]["piece_chance_percent"] = 25;
    std::ofstream(profile / "world.json") << world.dump();
    json equipment = read_asset("equipment.json");
    equipment["bag_capacity"] = 400;
    std::ofstream(profile / "equipment.json") << equipment.dump();
    return profile.string();
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

/// What the server last told the client about the player: the experience bar, the gold
/// balance, and the backpack and equipment listings it sends at sign-in.
struct Holdings {
    long long level = -1, experience = -1, gold = -1, items = -1, pieces = -1;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    return out << "Lv" << h.level << " exp " << h.experience << ", gold " << h.gold << ", " << h.items
               << " items, " << h.pieces << " pieces";
}

/// The holdings as of the lines before `end`.
Holdings holdings_in(const std::vector<json>& lines, std::size_t end) {
    Holdings held;
    for (std::size_t i = 0; i < end; ++i) {
        const std::vector<std::string> parts = split(lines[i].value("recv", ""), '|');
        const std::string& type = parts[0];
        if (type == "now_jy" && parts.size() == 4) {  // now_jy|level|needed|current
            held.level = std::stoll(parts[1]);
            held.experience = std::stoll(parts[3]);
        } else if (type == "jb_b" && parts.size() == 2) {
            held.gold = std::stoll(parts[1]);
        } else if (type == "get_wupin") {  // one stack a part: id[kind[count[...
            held.items = 0;
            for (std::size_t k = 1; k < parts.size(); ++k) held.items += std::stoll(split(parts[k], '[').at(2));
        } else if (type == "getwuqi" && parts.size() >= 2) {  // one piece a part, then their number
            held.pieces = std::stoll(parts.back());
        }
    }
    return held;
}

/// Where the first dump of `control` stands among the lines (their number when none).
std::size_t position_of_dump(const std::vector<json>& lines, std::string_view control) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].value("control", "") == control) return i;
    return lines.size();
}

/// Says the tour's script to the bot, its pictures put in `shots`; the lines said.
int say_tour(Conversation& bot, const std::filesystem::path& shots) {
    std::ifstream script(PQ_TOUR_SCRIPT);
    EXPECT_TRUE(script) << PQ_TOUR_SCRIPT;
    int said = 0;
    for (std::string line; std::getline(script, line); ++said) {
        if (line.starts_with("screenshot ")) line = "screenshot " + (shots / line.substr(11)).string();
        bot.say(line);
    }
    return said;
}

void expect_no_failure(const std::vector<json>& lines) {
    for (const json& line : lines) {
        EXPECT_FALSE(line.contains("error")) << line.dump();
        EXPECT_FALSE(line.contains("overlay")) << line.dump();
    }
}

TEST(PlaythroughBot, ANewPlayerToursEveryPanelAndIdlesTenMinutesWithoutAFailure) {
    test::TempFolder folder;
    const std::string settings = "\"starting_level\": 130, \"battle_clock_rate\": " +
                                 std::to_string(battle_clock_rate) + ", \"content_profile\": \"" +
                                 tour_profile(folder.path()) + "\"";
    Table table(settings);
    const std::filesystem::path shots = kTourFolder / "shots";
    std::filesystem::remove_all(kTourFolder);
    std::filesystem::create_directories(shots);

    // A second player puts the first piece of their bag, a green ring, on the market for
    // 1000 gold, and signs out so that their battles do not pile up unread meanwhile.
    Player seller(table, "摆摊卖家");
    seller.run({"tap arry_button 13", "tap-row list_button_wuqi 0", "wait-reply wuqiXq", "type 6 1000",
                "screenshot " + (shots / "shot-26-a-second-player-lists.png").string(), "tap arry_button 55",
                "wait-reply shangjia", "tap arry_button3 53", "tap arry_button3 28", "tap arry_button3 31"});

    Conversation bot(client_program,
                     {"--headless", "--script", "-", "--server", table.server.address(), "--prefs-dir",
                      (table.folder.path() / "prefs").string(), "--log-wire"},
                     table.environment);
    const int said = say_tour(bot, shots);
    const auto dump = [&](const std::string& control) {
        bot.say("dump " + control);
        return bot.await([&](const json& line) { return line.value("control", "") == control; },
                         std::chrono::seconds(90));
    };
    dump("arry_text 117");  // the tour is over

    // Idle: the server's battles play ten minutes while the client ticks on, three times
    // as fast as a player's so that, a reply a tick, it keeps up with the fast stream; then
    // a fresh sign-in brings the listings again.
    const auto idle = std::chrono::seconds(600 / battle_clock_rate);
    for (auto end = std::chrono::steady_clock::now() + idle; std::chrono::steady_clock::now() < end;) {
        bot.say("ticks 75");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    bot.say("screenshot " + (shots / "shot-39-after-ten-minutes.png").string());
    for (const char* line : {"tap arry_button3 28", "tap arry_button3 31", "tap arry_button 1",
                             "wait-reply login 5000", "wait-reply getwuqi"})
        bot.say(line);
    dump("arry_text 21");
    const Finished finished = bot.finish();
    std::ofstream transcript(kTourFolder / "bot.jsonl");  // what went wrong, when something does
    for (const json& line : bot.lines()) transcript << line.dump() << "\n";

    // The seller was paid for the ring, less the market's fee, and told by mail.
    seller.run({"tap arry_button 1", "wait-reply login", "wait-reply getwuqi", "tap arry_button 25",
                "wait-reply youjian_get"});
    EXPECT_TRUE(seller.received_text("装备售出:Lv1 爆裂战戒 +0,获得950金币(手续费50)"));
    const Finished sold = seller.finish();

    expect_no_failure(bot.lines());
    expect_no_failure(sold.json_lines());
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(sold.status, 0) << sold.err;
    // A sanitizer's report on the server (a race, say) leaves it running: only its log tells.
    EXPECT_EQ(table.server.log().find("Sanitizer"), std::string::npos) << table.server.log();

    const Holdings before = holdings_in(bot.lines(), position_of_dump(bot.lines(), "arry_text 117"));
    const Holdings after = holdings_in(bot.lines(), bot.lines().size());
    std::cout << "toured " << said << " script lines; " << before << " -> " << after << "\n";
    EXPECT_GT(std::pair(after.level, after.experience), std::pair(before.level, before.experience))
        << "no experience in ten minutes";
    EXPECT_GT(after.gold, before.gold) << "no gold in ten minutes";
    EXPECT_GT(after.items, before.items) << "no item in ten minutes";
    EXPECT_GT(after.pieces, before.pieces) << "no piece in ten minutes";

    const std::filesystem::path sheet = kTourFolder / "contact-sheet.png";
    const Finished laid_out = run_program(contact_sheet_program, {sheet.string(), shots.string()}, table.environment);
    EXPECT_EQ(laid_out.status, 0) << laid_out.err;
    EXPECT_GE(std::distance(std::filesystem::directory_iterator(shots), {}), 40) << "a panel went unseen";
    std::cout << laid_out.out;
}

}  // namespace
}  // namespace pq::e2e
