// A level-80 player goes through the progress screens against the real server: the main
// quest done and claimed, the daily quest, the experience pool, both achievement pages,
// membership, a city it cannot pay for, a mine searched and not yet ripe, a skin made,
// renamed and worn, and the ready timers counting the mine. Each panel shows what the
// server sent, in the words of the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/parts.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

std::string label(const json& dump, std::size_t k) {
    if (!dump.contains("texts") || k >= dump["texts"].size()) return "(no label " + std::to_string(k) + ")";
    return dump["texts"][k].get<std::string>();
}

/// Every reply of `type` the client received, split into its parts.
std::vector<std::vector<std::string>> received(const std::vector<json>& lines, std::string_view type) {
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
    const auto main_quests = received(lines, "get_renwu_zx");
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
    const auto daily = received(lines, "get_renwu2");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(label(dump_of(lines, "arry_text 62"), 0), "任务描述:" + daily[0][1]);
    EXPECT_EQ(label(dump_of(lines, "arry_text 63"), 0), "任务进度:" + daily[0][2]);
    EXPECT_EQ(label(dump_of(lines, "arry_text 66"), 0), "任务" + daily[0][4]);
    const auto pool = received(lines, "get_jyc");
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(label(dump_of(lines, "arry_text 78"), 0), "兑换一次可以获得经验:" + pool[0][1]);
    EXPECT_EQ(label(dump_of(lines, "arry_text 79"), 0), "剩余可兑换次数:" + pool[0][2]);
    const auto pages = received(lines, "get_chengjiu");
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
    const auto mines = received(lines, "get_tian");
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
    EXPECT_EQ(label(skins[0], 0), received(lines, "pifu_add").at(0).at(2));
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

}  // namespace
}  // namespace pq::e2e
