// Where the client and the server meet, the number the player reads is the number the
// server keeps or takes. Each side is tested alone elsewhere against its own reading; this
// test plays the real programs together and pairs every label a reply fills (or a price a
// button names) with what the server changed: a sword level-up's captions with the
// attribute sheet's gains, the dialog's price with the gold taken, the impressions with
// the server's percents, a searched mine's detail with its new holder, the backpack search
// with the bag, one name for a piece on both sides, and the prices of a broadcast and a city.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/name_tables.hpp"
#include "net/parts.hpp"
#include "player.hpp"
#include "support/temp_folder.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

constexpr std::string_view name = "配对玩家";

// A level-80 player (mines and cities open) with gold for every price on the way.
constexpr std::string_view script = R"(tap-name tongyi
tap arry_button 49
type 0 配对玩家
type 1 pw-pairing
tap arry_button 0
wait-reply zhuce
tap arry_button 1
wait-reply login
wait-reply get_beibao
# the attribute sheet, a sword level-up through its dialog, the sheet again
tap arry_button 39
wait-reply get_shuxing
dump arry_image 6
tap-outside arry_button 70
tap arry_button3 33
wait-reply get_xianjian
tap arry_button3 37
dump arry_text 14
tap arry_button 42
wait-reply xj_shengji
dump arry_button3 34
tap arry_button3 35
tap arry_button 39
wait-reply get_shuxing
dump arry_image 6
tap-outside arry_button 70
# the impressions
tap arry_button3 41
wait-reply get_yinxiang
dump arry_text 109
dump arry_text 110
dump arry_text 111
dump arry_text 112
tap-outside arry_button3 44
# a mine searched, its detail, then the occupy button
tap arry_button2 46
wait-reply get_tian
tap arry_button2 77
wait-reply get_tian
tap-row list_button_kuang 0
wait-reply get_kuang_xq
dump arry_button2 50
tap arry_button2 50
wait-reply kuang_ss
wait-reply get_kuang_xq
dump arry_text 47
dump arry_text 48
tap arry_button2 51
wait-reply xinxi
tap-outside arry_button2 49
tap-outside arry_button2 47
# the backpack's search for a kind the bag holds
tap arry_button2 0
dump-row list_button_wupin 3
type 21 宝箱
tap arry_button2 74
wait-reply xinxi
tap arry_button3 54
# the worn weapon's name in the slot and in the server's search notice
tap arry_button 13
dump arry_button 73
type 7 1
tap arry_button 64
wait-reply xinxi
tap arry_button 13
# a broadcast, priced on its button
dump arry_button 97
type 10 大家好
tap arry_button 97
wait-reply chat
# a city in the first band of region 1, priced in its dialog
tap arry_button 87
tap arry_button2 10
wait-reply get_cheng
tap arry_button2 11
dump arry_button2 12
type 15 配对城
tap arry_button2 13
dump arry_button2 13
tap arry_button2 13
wait-reply chuangjian_zc
wait-reply jb_b
quit
)";

/// The replies the client received, in order, session pairs masked.
std::vector<std::string> pairing_received(const std::vector<json>& lines) {
    std::vector<std::string> replies;
    for (const json& line : with_key(lines, "recv")) replies.push_back(line["recv"].get<std::string>());
    return replies;
}

bool is_reply(const std::string& line, std::string_view reply) {
    return line == reply || line.starts_with(std::string(reply) + "|");
}

std::optional<std::int64_t> gold_of(const std::string& line) {
    if (!line.starts_with("jb_b|")) return std::nullopt;
    return std::stoll(line.substr(5));
}

/// The gold the server took with the first `reply` (the gold push follows the reply of the
/// same change): the last push before it, against the first one after. Every other change
/// of gold, a battle's included, comes with a push of its own, so none falls between.
std::optional<std::int64_t> gold_taken_with(const std::vector<std::string>& replies, std::string_view reply) {
    std::optional<std::int64_t> before;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        if (const auto gold = gold_of(replies[i])) before = gold;
        if (!is_reply(replies[i], reply)) continue;
        for (std::size_t j = i + 1; j < replies.size() && before; ++j)
            if (const auto after = gold_of(replies[j])) return *before - *after;
        return std::nullopt;
    }
    return std::nullopt;
}

/// The same for a change whose gold push comes just before its line (a broadcast is paid,
/// then heard): the last two pushes before the first `reply`.
std::optional<std::int64_t> gold_taken_before(const std::vector<std::string>& replies, std::string_view reply) {
    std::optional<std::int64_t> before;
    std::optional<std::int64_t> after;
    for (const std::string& line : replies) {
        if (const auto gold = gold_of(line)) {
            before = after;
            after = gold;
        }
        if (is_reply(line, reply)) return before && after ? std::optional(*before - *after) : std::nullopt;
    }
    return std::nullopt;
}

/// The whole number at the end of a label ("生命:1234", "需要金币:1000").
std::int64_t trailing_number(const std::string& text) {
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    return start == text.size() ? -1 : std::stoll(text.substr(start));
}

/// The first whole number inside a text ("建城需要20000金币" gives 20000).
std::int64_t first_number(const std::string& text) {
    const std::size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos) return -1;
    return std::stoll(text.substr(start));
}

/// The text that follows `caption` among a dump's labels (a caption and its value stand side by side).
std::optional<std::string> beside(const json& dump, std::string_view caption) {
    const json& texts = dump["texts"];
    for (std::size_t k = 0; k + 1 < texts.size(); ++k)
        if (texts[k].get<std::string>() == caption) return texts[k + 1].get<std::string>();
    return std::nullopt;
}

json shipped_rules(const std::string& file) { return json::parse(std::ifstream(std::string(PQ_ASSET_DIR) + "/server/" + file)); }

TEST(Pairing, EveryNumberThePlayerReadsIsTheOneTheServerKeepsOrTakes) {
    test::TempFolder profile;
    json starter = shipped_rules("starter.json");
    starter["gold"] = 100000;
    std::ofstream(profile.path() / "starter.json") << starter.dump();
    Table table(R"("starting_level": 80, "content_profile": )" + json(profile.path().string()).dump());
    const auto file = table.folder.write("pairing.txt", script);
    const Finished run = run_program(client_program, table.client_arguments(file), table.environment);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<json> lines = run.json_lines();
    ASSERT_TRUE(with_key(lines, "error").empty()) << run.out;
    ASSERT_TRUE(with_key(lines, "overlay").empty()) << run.out;
    const std::vector<std::string> replies = pairing_received(lines);

    // The sword: each caption's number is what the sheet gains in the stat it names. The
    // formation's hero multiplies relics by a few percent, so a gain may round a little
    // above the caption, never below it.
    const auto sheets = dumps_of(lines, "arry_image 6");
    ASSERT_EQ(sheets.size(), 2u);
    const json swords = dump_of(lines, "arry_button3 34");
    const std::map<std::string, std::size_t> sheet_label = {
        {"血量:", 2}, {"攻击:", 3}, {"防御:", 4}, {"法伤:", 5}, {"速度:", 11}};
    for (const auto& [caption, k] : sheet_label) {
        const auto shown = beside(swords, caption);
        ASSERT_TRUE(shown) << caption << " is not on the sword panel: " << swords;
        const std::int64_t promised = std::stoll(*shown);
        const std::int64_t gained = trailing_number(label(sheets[1], k)) - trailing_number(label(sheets[0], k));
        EXPECT_GE(gained, promised) << caption;
        EXPECT_LE(gained, promised + promised / 5 + 1) << caption;
    }
    EXPECT_EQ(first_number(label(dump_of(lines, "arry_text 14"), 0)), gold_taken_with(replies, "xj_shengji"))
        << label(dump_of(lines, "arry_text 14"), 0);
    EXPECT_TRUE(label(dump_of(lines, "arry_text 14"), 0).starts_with("需要金币:")) << "the price is named in gold";

    // The impressions: one sign, and the server's number.
    std::vector<std::string> percents;
    for (const std::string& reply : replies)
        if (reply.starts_with("get_yinxiang|")) {
            const net::Parts parts(reply, '|');
            percents.assign(parts.begin() + 1, parts.end());
        }
    ASSERT_EQ(percents.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string shown = label(dump_of(lines, "arry_text " + std::to_string(109 + k)), 0);
        const std::string unsigned_percent = percents[k].starts_with('+') ? percents[k].substr(1) : percents[k];
        EXPECT_EQ(shown, "+" + unsigned_percent) << "impression " << k;
    }

    // The searched mine names its new holder, as the occupy button's refusal does.
    EXPECT_EQ(label(dump_of(lines, "arry_text 47"), 0), "发现者:" + std::string(name));
    EXPECT_EQ(label(dump_of(lines, "arry_text 48"), 0), "占领者:" + std::string(name));
    EXPECT_TRUE(has(lines, {{"recv", "xinxi|这座矿已经是你的了"}}));
    EXPECT_EQ(first_number(label(dump_of(lines, "arry_button2 50"), 0)), gold_taken_with(replies, "kuang_ss"))
        << "the search button's price";

    // The backpack search tells of the chests the bag row counts.
    const json chests = dump_of(lines, "list_button_wupin 3");
    ASSERT_EQ(label(chests, 0), "宝箱");
    EXPECT_TRUE(has(lines, {{"recv", "xinxi|市场上没有这个物品,背包里有宝箱" + label(chests, 1)}})) << label(chests, 1);

    // One name for a piece: the slot's, the server's notice's, and the tables on both sides.
    const std::string weapon = label(dump_of(lines, "arry_button 73"), 0);
    EXPECT_EQ(weapon, "爆裂武器");
    EXPECT_TRUE(has(lines, {{"recv", "xinxi|ID 1: Lv1" + weapon + " +0,角色穿戴中"}}));
    const json equipment = shipped_rules("equipment.json");
    ASSERT_EQ(equipment["name_prefixes"].size(), model::tables::wuqi_name1_sz.size());
    for (std::size_t k = 0; k < model::tables::wuqi_name1_sz.size(); ++k)
        EXPECT_EQ(equipment["name_prefixes"][k], std::string(model::tables::wuqi_name1_sz[k])) << k;
    for (std::size_t k = 0; k < model::tables::wuqi_name_sz.size(); ++k)
        EXPECT_EQ(equipment["kinds"][k]["name"], std::string(model::tables::wuqi_name_sz[k])) << k;

    // The broadcast and the city cost what their button and dialog say.
    EXPECT_EQ(first_number(label(dump_of(lines, "arry_button 97"), 0)), gold_taken_before(replies, "chat|" + std::string(name) + "|2"));
    const json dialog = dump_of(lines, "arry_button2 12");
    std::int64_t dialog_price = -1;
    for (const json& text : dialog["texts"])
        if (text.get<std::string>().starts_with("建城需要")) dialog_price = first_number(text.get<std::string>());
    EXPECT_EQ(dialog_price, gold_taken_with(replies, "chuangjian_zc")) << dialog;
    EXPECT_EQ(first_number(label(dump_of(lines, "arry_button2 13"), 0)), dialog_price) << "the confirmation names it too";
}

}  // namespace
}  // namespace pq::e2e
