// A level-80 player goes through the progress screens against the real server: the main
// quest done and claimed, the daily quest, the experience pool, both achievement pages,
// membership, a city it cannot pay for, a mine searched and not yet ripe, a skin made,
// renamed and worn, and the ready timers counting the mine. Each panel shows what the
// server sent, in the words of the panel.
//
// Then two players share the world: the first claims quests, exchanges experience,
// harvests a mine, holds another and founds a city with a toll; the second, stronger,
// pays the toll and takes the mine in a battle; the first collects the toll and devours
// one skin into another.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "net/parts.hpp"
#include "support/temp_folder.hpp"
#include "player.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

/// Every reply of `type` the client received, split into its parts.
std::vector<std::vector<std::string>> progress_received(const std::vector<json>& lines, std::string_view type) {
    std::vector<std::vector<std::string>> found;
    for (const json& line : with_key(lines, "recv")) {
        const std::string text = line["recv"].get<std::string>();
        const net::Parts parts(text, '|');
        if (parts.at(0) != type) continue;
        found.emplace_back(parts.begin(), parts.end());
    }
    return found;
}

constexpr std::string_view tour = R"(tap-name tongyi
tap arry_button 49
type 0 进度玩家
type 1 pw-progress
tap arry_button 0
wait-reply zhuce
tap arry_button 1
wait-reply login
wait-reply level
wait-reply get_renwu_zx
dump arry_text 65
# the main quest: choose a profession, then claim it
tap arry_button2 86
wait-reply get_renwu_zx
dump arry_text 75
dump arry_text 76
dump arry_text 77
tap-outside arry_button2 97
tap arry_button 39
wait-reply get_shuxing
tap arry_button3 45
tap arry_button 42
wait-reply genggai_zhiye
tap-outside arry_button 70
tap arry_button2 86
wait-reply get_renwu_zx
dump arry_text 76
tap arry_button2 45
wait-reply zx_lingqu
wait-reply get_renwu_zx
dump arry_text 65
tap-outside arry_button2 97
# the daily quest, the experience pool, both achievement pages, membership
tap arry_button2 96
wait-reply get_renwu2
dump arry_text 62
dump arry_text 63
dump arry_text 66
tap-outside arry_button2 87
tap arry_button2 99
wait-reply get_jyc
dump arry_text 78
dump arry_text 79
tap-outside arry_button2 100
tap arry_button 98
wait-reply get_chengjiu
dump arry_button 100
tap arry_button2 76
wait-reply get_chengjiu
dump arry_button 100
tap-outside arry_button 99
tap arry_button 95
wait-reply get_huiyuan
dump arry_text 20
tap-outside arry_button 96
# a city in the first band of region 1, which a new player cannot pay for
tap arry_button 87
tap arry_button2 10
wait-reply get_cheng
tap arry_button2 11
type 15 青云城
tap arry_button2 13
tap arry_button2 13
wait-reply xinxi
dump arry_button2 12
tap-outside arry_button2 12
tap-outside arry_button 86
# the first mine: searched, so held and maturing; not ripe yet
tap arry_button2 46
wait-reply get_tian
tap arry_button2 77
wait-reply get_tian
dump-row list_button_kuang 0
tap-row list_button_kuang 0
wait-reply get_kuang_xq
dump arry_text 48
tap arry_button2 50
wait-reply kuang_ss
dump arry_text 46
dump arry_text 49
tap arry_button2 52
wait-reply xinxi
tap-outside arry_button2 49
tap-outside arry_button2 47
# a skin: made, looked at, renamed, worn
tap arry_button2 54
wait-reply get_pifu
tap arry_button2 56
wait-reply pifu_add
dump-row list_button_pifu 0
tap-row list_button_pifu 0
wait-reply pifu_dianji
dump arry_text 51
type 19 青衫
tap arry_button2 58
wait-reply pifu_cname
dump arry_text 56
tap arry_button2 60
wait-reply pifu_chuanxie
wait-reply get_pifu
dump-row list_button_pifu 0
tap arry_button3 56
# the ready timers
tap arry_button 80
ticks 60
dump arry_button 91
quit
)";

TEST(ProgressTour, ALevelEightyPlayerUsesTheQuestsCitiesMinesSkinsAndReadyTimers) {
    Table table(R"("starting_level": 80)");
    const auto script = table.folder.write("tour.txt", tour);
    const Finished run = run_program(client_program, table.client_arguments(script), table.environment);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<json> lines = run.json_lines();
    ASSERT_TRUE(with_key(lines, "error").empty()) << run.out;
    ASSERT_TRUE(with_key(lines, "overlay").empty()) << run.out;

    // The main quest: the summary and the panel in the panel's words, the profession done,
    // the claim paid and the next quest in the summary.
    const auto main_quests = progress_received(lines, "get_renwu_zx");
    ASSERT_EQ(main_quests.size(), 4u);
    const auto summaries = dumps_of(lines, "arry_text 65");
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(label(summaries[0], 0), "主线任务:" + main_quests[0][1] + "(" + main_quests[0][2] + ")");
    EXPECT_EQ(label(dump_of(lines, "arry_text 75"), 0), "任务描述:" + main_quests[1][1]);
    EXPECT_EQ(label(dump_of(lines, "arry_text 77"), 0), "任务奖励:" + main_quests[1][3]);
    const auto progress = dumps_of(lines, "arry_text 76");
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(label(progress[0], 0), "任务进度:0/1");
    EXPECT_EQ(label(progress[1], 0), "任务进度:1/1") << "the profession counted";
    EXPECT_TRUE(has(lines, {{"recv", "zx_lingqu"}}));
    EXPECT_EQ(label(summaries[1], 0), "主线任务:" + main_quests[3][1] + "(" + main_quests[3][2] + ")");
    EXPECT_NE(main_quests[3][1], main_quests[0][1]) << "the chain moved on";

    // The daily quest, the experience pool, achievements and membership.
    const auto daily = progress_received(lines, "get_renwu2");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(label(dump_of(lines, "arry_text 62"), 0), "任务描述:" + daily[0][1]);
    EXPECT_EQ(label(dump_of(lines, "arry_text 63"), 0), "任务进度:" + daily[0][2]);
    EXPECT_EQ(label(dump_of(lines, "arry_text 66"), 0), "任务" + daily[0][4]);
    const auto pool = progress_received(lines, "get_jyc");
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(label(dump_of(lines, "arry_text 78"), 0), "兑换一次可以获得经验:" + pool[0][1]);
    EXPECT_EQ(label(dump_of(lines, "arry_text 79"), 0), "剩余可兑换次数:" + pool[0][2]);
    const auto pages = progress_received(lines, "get_chengjiu");
    const auto first_entries = dumps_of(lines, "arry_button 100");
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(first_entries.size(), 2u);
    for (std::size_t page = 0; page < 2; ++page) {
        ASSERT_EQ(pages[page].size(), 13u) << "twelve entries a page";
        const net::Parts entry(pages[page][1], '[');
        EXPECT_EQ(label(first_entries[page], 0), std::string(entry.at(0)) + "(" + std::string(entry.at(1)) + ")");
        EXPECT_EQ(label(first_entries[page], 1), entry.at(2));
    }
    EXPECT_NE(label(first_entries[0], 0), label(first_entries[1], 0)) << "two pages";
    EXPECT_EQ(label(dump_of(lines, "arry_text 20"), 0), "会员时间:0");

    // A city costs more than a new player has: the refusal as the server words it, the
    // dialog still open with the name typed.
    EXPECT_TRUE(has(lines, {{"sent", "chuangjian_zc|1|0|青云城|***|***"}}));
    EXPECT_TRUE(has(lines, {{"recv", "xinxi|金币不够"}}));
    EXPECT_EQ(dump_of(lines, "arry_button2 12")["shown"], true);

    // The mine: its kind by name, nobody's until the search, then maturing.
    const auto mines = progress_received(lines, "get_tian");
    ASSERT_EQ(mines.size(), 2u);
    ASSERT_GE(mines[1].size(), 2u) << "the mine view always has its mines";
    const net::Parts first_mine(mines[1][1], '[');
    const json slot = dump_of(lines, "list_button_kuang 0");
    EXPECT_TRUE(label(slot, 0).ends_with("矿</color>")) << slot;
    EXPECT_EQ(label(slot, 1), first_mine.at(1));
    EXPECT_EQ(label(dump_of(lines, "arry_text 48"), 0), "占领者:无");
    EXPECT_TRUE(label(dump_of(lines, "arry_text 46"), 0).starts_with("矿详情:<color=#"));
    EXPECT_EQ(label(dump_of(lines, "arry_text 49"), 0), "成熟剩余时间:28800");
    EXPECT_TRUE(has(lines, {{"recv", "xinxi|矿还没有成熟"}}));

    // The skin: made with the server's default name, renamed, worn by the hero.
    const auto skins = dumps_of(lines, "list_button_pifu 0");
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(label(skins[0], 0), progress_received(lines, "pifu_add").at(0).at(2));
    EXPECT_EQ(label(skins[0], 1), "");
    EXPECT_TRUE(label(dump_of(lines, "arry_text 51"), 0).starts_with("速度:"));
    EXPECT_EQ(label(dump_of(lines, "arry_text 56"), 0), "青衫");
    EXPECT_EQ(label(skins[1], 0), "青衫");
    EXPECT_EQ(label(skins[1], 1), "角色已穿");

    // The ready timers: the searched mine maturing in about eight hours, the day's turn.
    const json ready = dump_of(lines, "arry_button 91");
    const auto& texts = ready["texts"];
    const auto at = std::find(texts.begin(), texts.end(), "灵矿成熟 " + std::string(first_mine.at(1)));
    ASSERT_NE(at, texts.end()) << ready;
    ASSERT_NE(at + 1, texts.end());
    EXPECT_TRUE((at + 1)->get<std::string>().starts_with("0")) << *(at + 1);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "日常任务重置"), texts.end()) << ready;
}

// --- two players ------------------------------------------------------------------------------

/// A content profile for a short session: mines mature at once, the day's one daily
/// quest is searching a mine, and a new player has gold enough to found a city.
void write_profile(const std::filesystem::path& folder) {
    const auto shipped = [](const char* name) {
        std::ifstream in(std::filesystem::path(PQ_ASSET_DIR) / "server" / name);
        return json::parse(in);
    };
    const auto write = [&](const char* name, const json& content) { std::ofstream(folder / name) << content.dump(); };
    json mines = shipped("mines.json");
    mines["maturing_seconds"] = 0;
    write("mines.json", mines);
    json quests = shipped("quests.json");
    json& pool = quests["daily"]["pool"];
    const auto mining = std::find_if(pool.begin(), pool.end(), [](const json& quest) { return quest["name"] == "采矿"; });
    json twin = *mining;  // a pool holds two at least, so a refresh has another to draw
    twin["name"] = "采矿二";
    pool = json::array({*mining, twin});
    write("quests.json", quests);
    json starter = shipped("starter.json");
    starter["gold"] = 100000;
    write("starter.json", starter);
}

std::string server_settings(const std::filesystem::path& profile, int starting_level) {
    return "\"starting_level\": " + std::to_string(starting_level) + ", \"battle_clock_rate\": 100, " +
           "\"content_profile\": " + json(profile.string()).dump();
}

/// Runs `script` as `player`'s client (each player keeps preferences of their own).
std::vector<json> play(Table& table, const std::string& player, const std::string& script) {
    const auto file = table.folder.write(player + ".txt", script);
    const std::vector<std::string> arguments = {
        "--headless", "--script", file.string(), "--server", table.server.address(), "--prefs-dir",
        (table.folder.path() / ("prefs-" + player)).string(), "--log-wire"};
    const Finished run = run_program(client_program, arguments, {table.folder.path() / ("home-" + player)});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::vector<json> lines = run.json_lines();
    EXPECT_TRUE(with_key(lines, "error").empty()) << run.out;
    EXPECT_TRUE(with_key(lines, "overlay").empty()) << run.out;
    return lines;
}

std::string first_run(const std::string& name) {
    return "tap-name tongyi\ntap arry_button 49\ntype 0 " + name + "\ntype 1 pw-" + name +
           "\ntap arry_button 0\nwait-reply zhuce\ntap arry_button 1\nwait-reply login\nwait-reply get_renwu_zx\n";
}

constexpr std::string_view founder_first = R"(# the main quest: choose a profession, claim it
tap arry_button 39
wait-reply get_shuxing
tap arry_button3 45
tap arry_button 42
wait-reply genggai_zhiye
tap-outside arry_button 70
tap arry_button2 86
wait-reply get_renwu_zx
tap arry_button2 45
wait-reply zx_lingqu
tap-outside arry_button2 97
# the daily quest asks for a mine searched
tap arry_button2 96
wait-reply get_renwu2
dump arry_text 63
tap-outside arry_button2 87
# the first mine: searched, matured at once, harvested; the next searched and kept
tap arry_button2 46
wait-reply get_tian
tap arry_button2 77
wait-reply get_tian
tap-row list_button_kuang 0
wait-reply get_kuang_xq
tap arry_button2 50
wait-reply kuang_ss
tap-outside arry_button2 49
tap-row list_button_kuang 0
wait-reply get_kuang_xq
dump arry_text 49
tap arry_button2 52
wait-reply kuang_sh
tap-row list_button_kuang 0
wait-reply get_kuang_xq
tap arry_button2 50
wait-reply kuang_ss
tap-outside arry_button2 49
tap-outside arry_button2 47
# the daily quest done: claimed
tap arry_button2 96
wait-reply get_renwu2
dump arry_text 63
tap arry_button2 88
wait-reply get_renwu
tap-outside arry_button2 87
# one exchange from the experience pool
tap arry_button2 99
wait-reply get_jyc
dump arry_text 79
tap arry_button2 101
wait-reply lingqu_jyc
wait-reply get_jyc
dump arry_text 79
# a city in the first band of region 1, with a toll of 300
tap arry_button 87
tap arry_button2 10
wait-reply get_cheng
tap arry_button2 11
type 15 青云城
tap arry_button2 13
tap arry_button2 13
wait-reply chuangjian_zc
wait-reply get_cheng
tap-row list_button_cheng 0
wait-reply zhucheng_xq
type 16 300
tap arry_button2 16
wait-reply shezhi_guolufei
dump arry_text 36
dump arry_text 21
quit
)";

constexpr std::string_view visitor = R"(# into the founder's city, paying its toll
tap arry_button 87
tap arry_button2 10
wait-reply get_cheng
tap-row list_button_cheng 0
wait-reply zhucheng_xq
dump arry_text 36
tap arry_button2 17
wait-reply jinru_cheng
dump arry_text 21
# the founder's mine, taken in a battle
tap arry_button2 46
wait-reply get_tian
tap arry_button2 77
wait-reply get_tian
tap-row list_button_kuang 0
wait-reply get_kuang_xq
dump arry_text 48
tap arry_button2 51
wait-reply kuang_bat
wait-reply ss_a
wait-reply bat_js_sl2 3000
tap arry_button2 46
wait-reply get_tian
tap arry_button2 77
wait-reply get_tian
tap-row list_button_kuang 0
wait-reply get_kuang_xq
dump arry_text 48
dump arry_text 50
quit
)";

constexpr std::string_view founder_again = R"(type 0 城主
type 1 pw-城主
tap arry_button 1
wait-reply login
wait-reply get_renwu_zx
# the toll waiting in the city, collected
tap arry_button 87
tap arry_button2 10
wait-reply get_cheng
tap-row list_button_cheng 0
wait-reply zhucheng_xq
dump arry_text 37
tap arry_button2 18
wait-reply lingqu_guolufei
dump arry_text 37
tap-outside arry_button2 15
tap-outside arry_button 86
# two skins: the first renamed and worn, the second devoured into it
tap arry_button2 54
wait-reply get_pifu
tap arry_button2 56
wait-reply pifu_add
tap arry_button2 56
wait-reply pifu_add
tap-row list_button_pifu 0
wait-reply pifu_dianji
type 19 青衫
tap arry_button2 58
wait-reply pifu_cname
tap arry_button2 60
wait-reply pifu_chuanxie
wait-reply get_pifu
tap-row list_button_pifu 0
wait-reply pifu_dianji
tap arry_button2 62
wait-reply pifu_tunshi
tap-row list_image_pf_tunshi 0 0
wait-reply tunshi_send
wait-reply get_pifu
dump-row list_button_pifu 0
dump-row list_button_pifu 1
quit
)";

/// The gold of the last gold label the client received.
std::int64_t last_gold(const std::vector<json>& lines) {
    const auto golds = progress_received(lines, "jb_b");
    return golds.empty() ? -1 : std::stoll(golds.back().at(1));
}

/// How the gold label moved with the reply `type`: the gold it showed after the reply
/// less what it showed before (idle hunting pays gold in between, each time said).
std::int64_t gold_moved_by(const std::vector<json>& lines, std::string_view type) {
    std::optional<std::int64_t> before;
    bool seen = false;
    for (const json& line : with_key(lines, "recv")) {
        const std::string text = line["recv"].get<std::string>();
        const net::Parts parts(text, '|');
        if (parts.at(0) == type) seen = true;
        if (parts.at(0) != "jb_b") continue;
        const std::int64_t gold = std::stoll(std::string(parts.at(1)));
        if (seen) return before ? gold - *before : 0;
        before = gold;
    }
    ADD_FAILURE() << "no gold label after " << type;
    return 0;
}

TEST(ProgressTour, TwoPlayersShareACityAndAMineWhileQuestsAndSkinsMoveOn) {
    test::TempFolder profile;
    write_profile(profile.path());
    Table table(server_settings(profile.path(), 80));

    const std::vector<json> founder = play(table, "城主", first_run("城主") + std::string(founder_first));
    // The daily quest counted the search and paid; the pool exchanged once.
    const auto progress = dumps_of(founder, "arry_text 63");
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(label(progress[0], 0), "任务进度:0/1");
    EXPECT_EQ(label(progress[1], 0), "任务进度:1/1");
    EXPECT_TRUE(has(founder, {{"recv", "xinxi|领取成功,获得1500金币 异界粉尘×6"}})) << "the daily quest claimed";
    EXPECT_EQ(label(dump_of(founder, "arry_text 49"), 0), "成熟剩余时间:已成熟");
    EXPECT_TRUE(has(founder, {{"recv", "kuang_sh"}}));
    const auto pool = dumps_of(founder, "arry_text 79");
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(label(pool[0], 0), "剩余可兑换次数:5");
    EXPECT_EQ(label(pool[1], 0), "剩余可兑换次数:4");
    EXPECT_FALSE(progress_received(founder, "jy").empty()) << "the experience line follows the exchange";
    // The city founded and its toll set; the gold label follows every payment.
    EXPECT_EQ(label(dump_of(founder, "arry_text 36"), 0), "300");
    const std::int64_t founder_gold = last_gold(founder);
    EXPECT_EQ(label(dump_of(founder, "arry_text 21"), 0), std::to_string(founder_gold));
    EXPECT_EQ(progress_received(founder, "jb").back().at(1), std::to_string(founder_gold)) << "the hidden balance too";

    // The visitor joins far stronger (the server restarted with a higher starting level).
    table.server.stop();
    ServerProcess stronger(table.folder.path(), table.server.port(), server_settings(profile.path(), 130));
    const std::vector<json> guest = play(table, "过客", first_run("过客") + std::string(visitor));
    EXPECT_EQ(label(dump_of(guest, "arry_text 36"), 0), "300");
    EXPECT_TRUE(has(guest, {{"recv", "jinru_cheng"}}));
    EXPECT_EQ(gold_moved_by(guest, "jinru_cheng"), -300) << "the toll paid";
    const auto occupants = dumps_of(guest, "arry_text 48");
    ASSERT_EQ(occupants.size(), 2u);
    EXPECT_EQ(label(occupants[0], 0), "占领者:城主");
    EXPECT_EQ(label(occupants[1], 0), "占领者:过客");
    const auto field = progress_received(guest, "ss_a");
    ASSERT_FALSE(field.empty());
    ASSERT_EQ(field.back().size(), 5u) << "two fighters a side";
    EXPECT_TRUE(field.back()[3].starts_with("-1[城主[2[")) << field.back()[3];
    EXPECT_FALSE(progress_received(guest, "bat_s").empty());
    EXPECT_TRUE(progress_received(guest, "bat_js_sl2").back().at(1).starts_with("占领了"));
    EXPECT_TRUE(has(guest, {{"recv", "xinxi|占领成功"}}));
    const std::string cooldown = label(dump_of(guest, "arry_text 50"), 0);  // on the real clock
    ASSERT_TRUE(cooldown.starts_with("发起占领冷却:")) << cooldown;
    EXPECT_GE(std::stoi(cooldown.substr(std::string("发起占领冷却:").size())), 1790) << cooldown;

    // The founder collects the toll and devours one skin into the other.
    const std::vector<json> again = play(table, "城主", std::string(founder_again));
    const auto waiting = dumps_of(again, "arry_text 37");
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(label(waiting[0], 0), "300");
    EXPECT_EQ(label(waiting[1], 0), "0");
    EXPECT_EQ(gold_moved_by(again, "lingqu_guolufei"), 300) << "the toll collected";
    const std::string percent = progress_received(again, "tunshi_send").at(0).at(1);
    EXPECT_GE(std::stoi(percent), 20);
    EXPECT_EQ(progress_received(again, "get_pifu").back().size(), 2u) << "one skin left";
    const json survivor = dump_of(again, "list_button_pifu 0");
    EXPECT_EQ(label(survivor, 0), "青衫");
    EXPECT_EQ(label(survivor, 1), "角色已穿");
    EXPECT_EQ(label(dump_of(again, "list_button_pifu 1"), 0), "");
}

}  // namespace
}  // namespace pq::e2e
