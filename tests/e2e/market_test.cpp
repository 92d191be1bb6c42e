// Two players meet on the market, through two headless clients against one real server:
// A lists a ring and four of a stack, shares a helmet and says hello; B sees the lines,
// opens the shared helmet and the offer from them, buys part of the stack and, in the
// market, the ring; A gets the gold less the fee and the mails, and takes back the rest.
// Gold and goods add up before and after.
#include <gtest/gtest.h>

#include <string>

#include "player.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

/// The digits after "ID:" in a detail's title.
std::string id_in(const std::string& title) {
    const std::size_t at = title.find("ID:");
    if (at == std::string::npos) return "(no id in " + title + ")";
    const std::size_t from = at + 3;
    return title.substr(from, title.find_first_not_of("0123456789", from) - from);
}

TEST(MarketTour, TwoPlayersTradeAPieceAndPartOfAStackAndEverythingAddsUp) {
    Table table;
    Player a(table.folder.path(), table.server.address(), "甲商人");
    Player b(table.folder.path(), table.server.address(), "乙商人");
    EXPECT_EQ(label(a.run({}), 0), "5000");
    EXPECT_EQ(label(b.run({}), 0), "5000");

    // A: the ring (the first bag row) on offer for 1000, then the helmet now in its place shared.
    a.run({"tap arry_button 13", "tap-row list_button_wuqi 0", "wait-reply wuqiXq", "type 6 1000", "tap arry_button 55",
           "wait-reply shangjia", "tap-row list_button_wuqi 0", "wait-reply wuqiXq", "tap arry_button 94",
           "wait-reply chat", "tap-outside arry_button 54", "tap arry_button3 53"});
    // A: four of the five tradable 建造石 (the fifth stack) at 30 each, then a word to everyone.
    const json detail = a.run({"tap arry_button2 0", "tap-row list_button_wupin 4", "type 13 30", "type 14 4",
                               "tap arry_button2 4", "wait-reply wp_shangjia"},
                              "arry_text 26");
    EXPECT_EQ(label(detail, 0), "4");  // listed
    a.run({"tap-outside arry_button2 3", "tap arry_button3 54", "type 9 大家好", "tap arry_button 93", "wait-reply chat",
           "wait-reply chat"});

    // B heard all three: the newest line on row 1, the offer on row 2, the share on row 3.
    const json hello = b.run({"wait-reply chat", "wait-reply chat", "wait-reply chat"}, "list_button_rizhi 1");
    EXPECT_NE(label(hello, 0).find("大家好"), std::string::npos) << hello;
    // The shared helmet opens to look at: its statistics, no price, no buy button.
    const json shared = b.run({"tap-row list_button_rizhi 3", "wait-reply wuqiXq_jiaoyi"}, "arry_image 17");
    EXPECT_TRUE(label(shared, 1).starts_with("血量:+")) << shared;
    EXPECT_EQ(label(shared, 7), "");
    // The offer opens from its line; B buys three of the four.
    b.run({"tap-outside arry_button 62", "tap-row list_button_rizhi 2", "wait-reply get_jy_wp", "tap-row list_button_jy_wupin 0"},
          "arry_text 38");
    b.run({"type 17 3", "tap arry_button2 24", "wait-reply goumai_wp"});
    // In the market, rings: A's ring, bought.
    const json price = b.run({"tap arry_button 23", "wait-reply get_jiaoyi2", "tap-child arry_image 13 1",
                              "wait-reply get_jiaoyi2", "tap-row list_button_jiaoyi_wuqi 0", "wait-reply wuqiXq_jiaoyi"},
                             "arry_image 17");
    EXPECT_EQ(label(price, 7), "价格:1000金币  卖家:甲商人");
    const std::string ring = id_in(label(b.run({}, "arry_text 16"), 0));
    EXPECT_EQ(label(b.run({"tap arry_button 63", "wait-reply goumai_wq", "wait-reply jb_b"}), 0), "3910");

    // A: both sales paid less 5% (950 and 86), a mail for each, the last 建造石 taken back.
    a.run({"wait-reply jb_b", "wait-reply jb_b"});
    const json mail = a.run({"tap arry_button 25", "wait-reply youjian_get"}, "list_image_youjian 1");
    EXPECT_EQ(label(mail, 0), "装备售出:Lv1 爆裂战戒 +0,获得950金币(手续费50)");
    a.run({"tap arry_button 27", "wait-reply lingqu_youjian", "tap-outside arry_button 26"});
    const json gold = a.run({"tap arry_button 72", "tap-row list_button_rizhi 2", "wait-reply get_jy_wp",
                             "tap-row list_button_jy_wupin 0", "type 17 1", "tap arry_button2 24",
                             "wait-reply wupin_jian2"});
    EXPECT_EQ(label(gold, 0), "6036");

    // Gold: 6036 + 3910 and the 54 the market kept; 建造石: A's 2 and B's 8; the ring, B's.
    EXPECT_TRUE(a.received("wupin_jian2|0|0|2|0"));
    EXPECT_TRUE(b.received("wupin_add2|0|0|8"));
    EXPECT_TRUE(b.received_starting("wuqi_add|" + ring + "["));
    for (Player* player : {&a, &b}) {
        const Finished run = player->finish();
        const std::vector<json> lines = run.json_lines();
        EXPECT_TRUE(with_key(lines, "error").empty()) << run.out;
        EXPECT_TRUE(with_key(lines, "overlay").empty()) << run.out;
    }
}

}  // namespace
}  // namespace pq::e2e
