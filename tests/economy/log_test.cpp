// The log panel: the activity log and the chat with their limits and their ids, the two
// tabs, what other players' text can and cannot do to a line, and a flood of chat.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/feature_fixture.hpp"
#include "economy/ids.hpp"
#include "economy/log_rules.hpp"
#include "economy/player_text.hpp"
#include "render/colors.hpp"
#include "render/rich_text.hpp"
#include "ui/highlight.hpp"

namespace pq::economy {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

/// A kind 0 line from `name` saying `text` with item listing `listing`.
std::string chat_line(const std::string& name, const std::string& text, int listing = -1) {
    return "chat|" + name + "|0|" + text + "|" + std::to_string(listing);
}

// Reads the log panel by row: row() gives the text on a log button and copy() the text on its
// counterpart in the second list. Tests set these against the vectors in globe, which keep the
// oldest line first while the panel shows the newest on top. The at() calls throw on a row that
// does not exist instead of reading past the list.
class LogTest : public app::test_support::FeatureTest {
protected:
    std::string row(std::size_t k) { return label(*game.globe.list_button_rizhi.at(k)); }
    std::string copy(std::size_t k) { return label(*game.globe.list_button_rizhi_dis.at(k)); }
    void tap_line(std::size_t k) { tap(*game.globe.list_button_rizhi.at(k)); }
    model::globe& globe = game.globe;
};

TEST_F(LogTest, TheSixteenthActivityLineDropsTheOldestAndTheNewestIsOnTop) {
    for (int n = 1; n <= 16; ++n) game.write_activity_log("第" + std::to_string(n) + "行");
    ASSERT_EQ(globe.rizhi.size(), 15u);
    EXPECT_EQ(globe.rizhi.front(), "第2行");
    EXPECT_EQ(row(0), "第16行");
    EXPECT_EQ(row(14), "第2行");
    EXPECT_EQ(copy(0), "第16行");
    EXPECT_EQ(copy(14), "第2行");

    for (int n = 17; n <= 20; ++n) game.write_activity_log("第" + std::to_string(n) + "行");
    EXPECT_EQ(globe.rizhi.size(), 15u);
    EXPECT_EQ(row(14), "第6行");

    // A feature that empties the log redraws it blank.
    globe.rizhi.clear();
    // Clearing the vector does not by itself touch the buttons; the redraw has to blank all
    // fifteen, including those that no longer have a line behind them.
    game.rizhi_dis();
    for (std::size_t k = 0; k < 15; ++k) EXPECT_EQ(row(k), "") << k;
}

TEST_F(LogTest, ChatKeepsTheFourteenNewestWithTheirIdsAndLeavesTheTopButtonBlank) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 20; ++n) {
        // Every third line shares a piece, every fourth offers items: the ids must follow their lines.
        if (n % 3 == 0) lines.push_back("chat|甲|1|" + std::to_string(1000 + n) + "|37|4");
        else lines.push_back(chat_line("乙", "话" + std::to_string(n), n % 4 == 0 ? 500 + n : -1));
    }
    receive(lines);
    ASSERT_EQ(globe.liaotian.size(), 14u);
    ASSERT_EQ(globe.lt_id.size(), 14u);
    ASSERT_EQ(globe.jy_id.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        const int n = static_cast<int>(i) + 7;  // lines 7 to 20 are kept
        EXPECT_EQ(globe.lt_id[i], n % 3 == 0 ? 1000 + n : -1) << n;
        EXPECT_EQ(globe.jy_id[i], n % 3 != 0 && n % 4 == 0 ? 500 + n : -1) << n;
    }
    EXPECT_EQ(globe.int_rizhi, 1);
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(row(1), "<color=#FF0909>乙:</color><color=#08FFE4>话20</color>");
    EXPECT_EQ(row(14), "<color=#FF0909>乙:</color><color=#08FFE4>话7</color>");
    EXPECT_EQ(copy(0), row(1));
    EXPECT_EQ(copy(13), row(14));
    EXPECT_EQ(copy(14), "");
    EXPECT_EQ(row(3), "<color=#B4B4B4><color=#FF0909>甲</color>分享了装备:<color=#08FFE4>冥日战靴</color>,请点击查看</color>");
}

TEST_F(LogTest, TheTabsSwitchTheLogsAndAChatLineTurnsThePanelAndItsTabToTheChat) {
    game.write_activity_log("<color=#FF0909>击败了怪物</color>");
    receive({"chat|丙|2|全服喇叭"});
    EXPECT_EQ(globe.int_rizhi, 1) << "a chat line turns the panel to the chat";
    EXPECT_EQ(row(1), "<color=#B4B4B4><color=#FF0909>丙</color><color=#08FFE4>全服喇叭</color></color>");
    EXPECT_EQ(at(chat_tab).image_in(0)->color, ui::chosen_background) << "the tab painted is the log shown";
    EXPECT_EQ(at(activity_log_tab).image_in(0)->color, ui::not_chosen_background);

    // The chat line moved the panel without losing the activity log, whose line is back on row 0
    // as soon as its tab is tapped.
    tap(activity_log_tab);
    EXPECT_EQ(globe.int_rizhi, 0);
    EXPECT_EQ(row(0), "<color=#FF0909>击败了怪物</color>");
    EXPECT_EQ(row(1), "");
    EXPECT_FALSE(shown(log_indicator));

    tap(chat_tab);
    EXPECT_EQ(globe.int_rizhi, 1);
    EXPECT_EQ(at(chat_tab).image_in(0)->color, ui::chosen_background);
    EXPECT_EQ(at(activity_log_tab).image_in(0)->color, ui::not_chosen_background);
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(copy(0), "<color=#B4B4B4><color=#FF0909>丙</color><color=#08FFE4>全服喇叭</color></color>");
}

TEST_F(LogTest, TappingALineOpensWhatItSharesAndNothingElseSendsAnything) {
    receive({"chat|甲|1|77|250|0", chat_line("乙", "卖强化石", 9), "chat|丙|0|两个都有|12"});
    // Each reply above fills at most one of the two ids, so the pair is made by hand. back() is
    // the newest line, which is on row 1.
    globe.lt_id.back() = 88;  // a line that carries both ids
    // Discards the requests sent so far, so that the checks below see only what the taps send.
    sent();

    tap_line(1);
    EXPECT_THAT(sent(), ElementsAre(line("wuqiXq_jiaoyi_fx|88"), line("get_jy_wp|12"))) << "the piece first";
    tap_line(2);
    EXPECT_THAT(sent(), ElementsAre(line("get_jy_wp|9")));
    EXPECT_EQ(economy.item_market.wqidsz_wp, 9);
    tap_line(3);
    EXPECT_THAT(sent(), ElementsAre(line("wuqiXq_jiaoyi_fx|77")));
    EXPECT_EQ(economy.equipment_market.int_chakan, 1);
    // With three chat lines only rows 1 to 3 lead anywhere. Row 0 is the blank top, and rows 4 and
    // 14 have no entry in the id vectors, so a tap there must not index them.
    for (std::size_t k : {0u, 4u, 14u}) tap_line(k);
    EXPECT_THAT(sent(), IsEmpty()) << "the top line and lines past the chat do nothing";

    // The chat ids are still stored while the activity log is shown, so a tap has to look at which
    // log is on the panel before it uses them.
    tap(activity_log_tab);
    tap_line(1);
    EXPECT_THAT(sent(), IsEmpty()) << "the activity log's lines carry nothing";
}

TEST_F(LogTest, TagsAnotherPlayerTypedShowAsTextAndLeaveTheLineItsColours) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"坏人", "<color=#000000>看不见</color>"},
        {"<color=#00FF00>假系统</color>", "你好"},
        {"甲", "</color></color></color>后面都变色"},
        {"甲", "<color=#FF0000"},
        {"乙", "两行\n文字\t和\x1b控制"},
    };
    for (const auto& c : cases) {
        receive({chat_line(c.name, c.text)});
        // Parsing the stored line back is the real check. A typed tag that was still taken as
        // markup would split, recolour or swallow a span, and the count or the colours would
        // differ.
        const auto spans = render::parse_rich_text(globe.liaotian.back(), engine::Color::grey(1.0f));
        ASSERT_EQ(spans.size(), 2u) << c.text << ": the name and the text, each in its own colour";
        EXPECT_EQ(spans[0].color, *render::parse_hex_color("#FF0909")) << c.name;
        EXPECT_EQ(spans[1].color, *render::parse_hex_color("#08FFE4")) << c.text;
        EXPECT_EQ(spans[0].text, as_plain_text(c.name) + ":");
        EXPECT_EQ(spans[1].text, as_plain_text(c.text));
        EXPECT_EQ(spans[1].text.find('\n'), std::string::npos);
    }
    // Only the opening bracket is replaced, by its full-width form. That is enough, since a tag
    // cannot start without it, and the closing bracket stays as typed.
    EXPECT_EQ(as_plain_text("<color=#000000>x</color>"), "＜color=#000000>x＜/color>");
    EXPECT_EQ(as_plain_text("a\nb"), "a b");
    EXPECT_EQ(as_plain_text("普通的话 100%"), "普通的话 100%");
}

TEST_F(LogTest, UnknownKindsAndUnreadableLinesAddNothingSoLinesAndIdsStayPaired) {
    // Only the first line is valid. The others have an unknown kind, an id that is no number and a
    // missing listing id, and each must be refused before any of the three vectors grows, or later
    // ids would belong to the wrong lines.
    receive({chat_line("甲", "第一句", 3), "chat|甲|9|什么", "chat|甲|1|不是数字|10|0", "chat|甲|0|缺编号"});
    EXPECT_THAT(globe.liaotian, ElementsAre("<color=#FF0909>甲:</color><color=#08FFE4>第一句</color>"));
    EXPECT_THAT(globe.lt_id, ElementsAre(-1));
    EXPECT_THAT(globe.jy_id, ElementsAre(3));
    clear_overlay();

    // A shared piece whose level or kind lies outside the name tables still makes a line.
    receive({"chat|甲|1|5|-30|99"});
    // The piece's name comes out empty, but its id 5 is still stored, so the line keeps its place
    // in the id vectors.
    EXPECT_EQ(globe.liaotian.back(),
              "<color=#B4B4B4><color=#FF0909>甲</color>分享了装备:<color=#08FFE4></color>,请点击查看</color>");
    EXPECT_THAT(globe.lt_id, ElementsAre(-1, 5));
}

TEST_F(LogTest, AChatFloodIsHandledOneReplyATickAndTheLogStaysAtItsSize) {
    std::vector<std::string> flood;
    for (int n = 0; n < 300; ++n) flood.push_back(chat_line("刷屏", std::to_string(n)));
    // The texts go straight into the queue, so the loop below decides how many ticks run.
    for (const std::string& text : flood) game.message.push(text);
    for (std::size_t tick = 1; tick <= 10; ++tick) {
        client.client().step_fixed();
        // Each fixed step takes exactly one reply, however many wait: after ten steps 290 of the
        // 300 are left.
        EXPECT_EQ(game.message.size(), flood.size() - tick);
    }
    // This works through the 290 still queued as well as its own line, which is why 299 is right
    // below it.
    receive({chat_line("刷屏", "最后")});
    EXPECT_EQ(globe.liaotian.size(), 14u);
    EXPECT_EQ(globe.lt_id.size(), 14u);
    EXPECT_EQ(globe.jy_id.size(), 14u);
    EXPECT_EQ(row(1), "<color=#FF0909>刷屏:</color><color=#08FFE4>最后</color>");
    EXPECT_EQ(row(2), "<color=#FF0909>刷屏:</color><color=#08FFE4>299</color>");
}

TEST_F(LogTest, SendingChatChecksOnlyForEmptyTextAndTheSeparators) {
    EXPECT_EQ(label(broadcast_send_button), "喇叭 2000金币") << "a broadcast's price is on its button";
    // An empty field is refused with a notice of its own, but three spaces are sent. Markup also
    // goes out as typed, because tags are made harmless when a line is received and not when it is
    // sent.
    const struct {
        const engine::ControlId* field;
        const engine::ControlId* button;
        const char* typed;
        std::vector<std::string> sent;
        std::vector<std::string> notices;
    } cases[] = {
        {&chat_field, &chat_send_button, "", {}, {"聊天内容不能为空啊1!"}},
        {&chat_field, &chat_send_button, "   ", {line("fasonglt|   ")}, {}},
        {&chat_field, &chat_send_button, "<color=#FF0000>红</color>", {line("fasonglt|<color=#FF0000>红</color>")}, {}},
        {&chat_field, &chat_send_button, "a|b", {}, {"不能包含特殊符号"}},
        {&broadcast_field, &broadcast_send_button, "", {}, {"内容不能为空啊!"}},
        {&broadcast_field, &broadcast_send_button, "大家好", {line("fasonglb|大家好")}, {}},
        {&broadcast_field, &broadcast_send_button, "完;", {}, {"不能包含特殊符号"}},
    };
    for (const auto& c : cases) {
        // The notices pile up over the test, so the count before the tap marks where this case's
        // own notices begin.
        const auto before = notices().size();
        game.input(*c.field).text = c.typed;
        tap(*c.button);
        EXPECT_EQ(sent(), c.sent) << c.typed;
        const auto after = notices();
        EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<std::ptrdiff_t>(before), after.end()),
                  c.notices)
            << c.typed;
        EXPECT_EQ(game.input(*c.field).text, c.typed) << "the field is not cleared";
    }
}

}  // namespace
}  // namespace pq::economy
