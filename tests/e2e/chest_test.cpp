// The treasure chest left to itself against the real server: with both countdowns at one
// second, an idle account opens its chests, discards what its thresholds do not keep and
// waits for the player on what they do, for a minute of the game's time; the server's
// record of kept and discarded treasures is what the client showed and sent. Then a new
// sign-in finds the recycle switches as they were left, the R key bursts the chest's coins,
// a sword is levelled through the confirmation dialog and an artifact battle is fought.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/treasure_item.hpp"
#include "net/wire.hpp"
#include "player.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

/// Every threshold of the settings panel: an effect of this step or higher keeps its item.
constexpr int threshold = 3;
/// Decisions watched, two seconds of the game's time each at most.
constexpr int rounds = 30;

Conversation::Wanted dumped(std::string_view control) {
    return [control = std::string(control)](const json& line) { return line.value("control", "") == control; };
}

/// The device preferences of an idle player: both countdowns at one second, every
/// threshold at `threshold`.
void write_idle_preferences(const std::filesystem::path& folder) {
    json prefs;  // the preferences file's own layout, format 1
    for (const char* key : {"sz_atk", "sz_hp", "sz_sudu", "sz_mat", "sz_def", "sz_mianshang", "sz_fabao", "sz_fanji"})
        prefs[key] = {{"int", threshold}};
    prefs["sz_bx"] = {{"int", 1}};
    prefs["sz_fq"] = {{"int", 1}};
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json") << json{{"format", 1}, {"values", prefs}}.dump();
}

/// A content profile where a new account holds sixty chests.
std::filesystem::path write_chest_profile(const std::filesystem::path& folder) {
    const auto profile = folder / "profile";
    std::filesystem::create_directories(profile);
    json starter = json::parse(std::ifstream(PQ_ASSET_DIR "/server/starter.json"));
    for (json& item : starter["items"])
        if (item["kind"] == 10) item["count"] = 60;
    std::ofstream(profile / "starter.json") << starter.dump();
    return profile;
}

bool worth_keeping(const model::TreasureItem& item) {
    for (const auto& effect : item.effects)
        if (effect && *effect >= 0 && *effect < 64 && *effect % 8 + 1 >= threshold) return true;
    return false;
}

/// One treasure as the client was shown it, and what the client then sent about it.
struct Shown {
    std::string treasure;
    bool slot_empty = false;
    std::string decision;  ///< "zhuangbei", "fangqi", or empty while it still waits
};

/// The client's wire log read back: each new treasure once (a waiting one shown again is
/// the same), with the decision sent after it.
std::vector<Shown> shown_and_decided(const std::vector<json>& lines) {
    std::vector<Shown> shown;
    for (const json& line : lines) {
        if (line.contains("recv")) {
            const auto parts = net::split_copy(line["recv"].get<std::string>(), '|');
            if (parts[0] != "kai_baoxiang" || parts.size() < 2) continue;
            const auto halves = net::split_copy(parts[1], ']');
            if (!shown.empty() && shown.back().decision.empty() && shown.back().treasure == halves[0]) continue;
            shown.push_back({halves[0], halves.size() < 2 || halves[1].empty(), ""});
        } else if (line.contains("sent")) {
            const std::string word = net::split_copy(line["sent"].get<std::string>(), '|')[0];
            if ((word == "zhuangbei" || word == "fangqi") && !shown.empty() && shown.back().decision.empty())
                shown.back().decision = word;
        }
    }
    return shown;
}

/// The server's record of decisions, oldest first: the treasure and whether it was kept.
std::vector<std::pair<std::string, bool>> server_record(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT treasure, kept FROM chest_records ORDER BY id", -1, &statement, nullptr),
              SQLITE_OK);
    std::vector<std::pair<std::string, bool>> record;
    while (sqlite3_step(statement) == SQLITE_ROW)
        record.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                            sqlite3_column_int(statement, 1) == 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return record;
}

TEST(ChestTour, AnIdleAccountOpensKeepsAndDiscardsByItselfAndTheServerAgrees) {
    test::TempFolder folder;
    const auto profile = write_chest_profile(folder.path());
    ServerProcess server(folder.path(), 0,
                         R"("battle_clock_rate": 100, "random_seed": 9, "starting_level": 60, "content_profile": )" +
                             json(profile.string()).dump());
    write_idle_preferences(folder.path() / "prefs-a");
    Conversation idle(client_program,
                      {"--headless", "--script", "-", "--server", server.address(), "--prefs-dir",
                       (folder.path() / "prefs-a").string(), "--log-wire"},
                      {folder.path() / "home-a"});
    for (const char* line : {"tap-name tongyi", "tap arry_button 49", "type 0 开箱玩家", "type 1 pw-chest",
                             "tap arry_button 0", "wait-reply zhuce", "tap arry_button 1", "wait-reply login"})
        idle.say(line);

    // The chest opens itself a second after the sign-in told its progress. A treasure the
    // rule keeps, or one with nothing worn to compare, waits for the player, who wears it.
    std::vector<std::string> titles_shown;
    int waited = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const char* line : {"wait-reply kai_baoxiang 400", "ticks 45", "dump arry_text 84", "dump arry_text 83",
                                 "dump arry_text 89"})
            idle.say(line);
        const json fresh = idle.await(dumped("arry_text 84"));
        const json worn = idle.await(dumped("arry_text 83"));
        const json choice = idle.await(dumped("arry_text 89"));
        if (choice.is_null()) break;  // the client stopped: the failure says why
        titles_shown.push_back(label(fresh, 1));
        if (label(worn, 1).empty() || label(choice, 0) == "等待玩家选择") {
            ++waited;
            idle.say("tap arry_button3 10");
        } else {
            EXPECT_EQ(label(choice, 0), "还有0秒系统将自动做选择");
        }
        idle.say("wait-reply zhuangbei2 400");
    }
    // The recycle switches for white and blue, on the equipment page.
    for (const char* line : {"tap arry_button 13", "tap arry_button 79", "wait-reply get_huishou", "toggle 0 on",
                             "wait-reply zidong_huishou", "toggle 2 on", "wait-reply zidong_huishou", "dump arry_toggle 2"})
        idle.say(line);
    idle.await(dumped("arry_toggle 2"));
    idle.say("quit");
    const Finished ended = idle.finish();
    ASSERT_EQ(ended.status, 0) << ended.err;
    for (const json& line : idle.lines()) {
        EXPECT_FALSE(line.contains("overlay")) << line;
        EXPECT_FALSE(line.contains("error")) << line;
    }

    // Both ways happened, the rule and the slots decided each, and the server recorded
    // exactly what the client decided, in order.
    const std::vector<Shown> shown = shown_and_decided(idle.lines());
    std::vector<std::pair<std::string, bool>> decided;
    int discarded = 0;
    for (const Shown& item : shown) {
        if (item.decision.empty()) continue;
        const model::TreasureItem treasure = model::decode_treasure(item.treasure);
        if (item.decision == "fangqi") {
            ++discarded;
            EXPECT_FALSE(worth_keeping(treasure) || item.slot_empty) << item.treasure;
        } else {
            EXPECT_TRUE(worth_keeping(treasure) || item.slot_empty) << item.treasure;
        }
        decided.emplace_back(item.treasure, item.decision == "zhuangbei");
    }
    EXPECT_GE(decided.size(), static_cast<std::size_t>(rounds));
    EXPECT_GE(discarded, 5);
    EXPECT_GE(waited, 5);
    EXPECT_EQ(server_record(server.database()), decided);
    // What the new card showed was each treasure's own title.
    std::vector<std::string> titles;
    for (const Shown& item : shown) titles.push_back(model::treasure_title(model::decode_treasure(item.treasure)).value_or("?"));
    std::size_t next = 0;
    for (const std::string& title : titles_shown) {
        while (next < titles.size() && titles[next] != title) ++next;
        EXPECT_LT(next, titles.size()) << title << " was never sent";
    }

    // A new sign-in elsewhere: the switches as they were left; a sword levelled through the
    // dialog; an artifact battle.
    const auto script = folder.write("again.txt", R"(tap-name tongyi
tap arry_button 49
type 0 开箱玩家
type 1 pw-chest
tap arry_button 1
wait-reply login
wait-reply get_huishou
dump arry_toggle 0
dump arry_toggle 1
dump arry_toggle 2
key r
ticks 5
dump arry_button3 7
ticks 150
dump arry_button3 7
tap arry_button3 33
wait-reply get_xianjian
tap arry_button3 37
dump arry_text 14
tap arry_button 42
wait-reply xj_shengji
dump arry_image 30
dump arry_text 101
tap arry_button3 35
tap arry_button2 32
wait-reply get_shenqi
tap-row list_button_shenqi 4
wait-reply get_shenqi_xq
tap arry_button2 39
wait-reply get_huoqu
dump arry_text 44
dump arry_text 45
tap arry_button2 35
wait-reply shenqi_bat
dump arry_button2 38
wait-reply bat_js_sl2 3000
quit
)");
    const Finished again = run_program(client_program,
                                       {"--headless", "--script", script.string(), "--server", server.address(),
                                        "--prefs-dir", (folder.path() / "prefs-b").string(), "--log-wire"},
                                       {folder.path() / "home-b"});
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    const std::vector<json> lines = again.json_lines();
    ASSERT_TRUE(with_key(lines, "error").empty()) << again.out;
    ASSERT_TRUE(with_key(lines, "overlay").empty()) << again.out;
    EXPECT_EQ(dump_of(lines, "arry_toggle 0")["on"], true);
    EXPECT_EQ(dump_of(lines, "arry_toggle 1")["on"], false);
    EXPECT_EQ(dump_of(lines, "arry_toggle 2")["on"], true);
    // A switch the reply moves runs its change and tells the server again, as the client does.
    EXPECT_TRUE(has(lines, {{"sent", "zidong_huishou|0|True|***|***"}}));
    EXPECT_FALSE(has(lines, {{"sent", "zidong_huishou|1|True|***|***"}}));

    // The R key bursts a dozen coins out of the chest; they have flown to the gold and gone.
    const auto chest = dumps_of(lines, "arry_button3 7");
    ASSERT_EQ(chest.size(), 2u);
    EXPECT_EQ(chest[0]["images"].size(), 13u);
    EXPECT_EQ(chest[1]["images"].size(), 1u);

    EXPECT_NE(label(dump_of(lines, "arry_text 14"), 0).find("1000"), std::string::npos) << "the dialog names the price";
    EXPECT_EQ(label(dump_of(lines, "arry_image 30"), 1), "等级:1   星级:0");
    EXPECT_EQ(label(dump_of(lines, "arry_text 101"), 0), "6");

    EXPECT_EQ(label(dump_of(lines, "arry_text 44"), 0), "剩余战斗次数:10");
    EXPECT_EQ(label(dump_of(lines, "arry_text 45"), 0), "魔法戒掉落副本");
    EXPECT_EQ(dump_of(lines, "arry_button2 38")["shown"], false);
    bool dropped = false;
    for (const json& line : with_key(lines, "recv"))
        dropped = dropped || line["recv"].get<std::string>().starts_with("bat_js_sl2|获得魔法戒X1");
    EXPECT_TRUE(dropped);
}

}  // namespace
}  // namespace pq::e2e
