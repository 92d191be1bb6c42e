// Cities over a real connection and database: founding in a band, the detail, tolls paid
// by visitors and collected by the owner, rerolls, upgrades, and the refusals.
#include <gtest/gtest.h>

#include "net/wire.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

class CitiesTest : public ServerTest {
protected:
    CitiesTest() { settings.starting_level = 35; }  // may found in region 1, band 0 (31-35)
    // New players hold 5000 gold, so the price is lowered to 1000 to let them found a city at
    // once.
    void start_cheap() {
        start_with("cities.json", [](nlohmann::json& cities) { cities["found_gold"] = 1000; });
    }
};

TEST_F(CitiesTest, AVisitorPaysTheTollThatTheOwnerCollects) {
    start_cheap();
    TestPlayer owner(server->port(), "城主");
    TestPlayer visitor(server->port(), "路人");
    EXPECT_EQ(owner.ask("get_cheng|1|0|"), "get_cheng");
    EXPECT_EQ(owner.ask("chuangjian_zc|1|0|长安"), "chuangjian_zc");
    // The list follows the confirmation unasked. An entry is the city's number, '[' and its name;
    // the number is taken from here because the later requests name the city by it.
    const ReplyFields listed = fields_of(owner.next());
    ASSERT_EQ(listed.size(), 2u);
    const std::string city = net::split_copy(listed[1], '[')[0];
    EXPECT_EQ(listed[1], city + "[长安");
    // 5000 less the 1000 for founding; the achievement's 10000 then makes 14000.
    EXPECT_EQ(owner.next(), "jb_b|4000");
    // Founding is an achievement of its own, paid at once.
    EXPECT_EQ(owner.next(), "xinxi|达成成就:城主,获得10000金币");
    EXPECT_EQ(owner.next(), "jb_b|14000");
    EXPECT_EQ(visitor.ask("get_cheng|1|0|"), "get_cheng|" + city + "[长安");

    EXPECT_EQ(owner.ask("shezhi_guolufei|" + city + "|300"), "shezhi_guolufei|300");
    const ReplyFields seen = fields_of(visitor.ask("zhucheng_xq|" + city));
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[1], "长安  Lv.1");
    // These three values are rolled, so the test can check their range but not the exact numbers.
    for (int k = 2; k <= 4; ++k) EXPECT_TRUE(std::stoi(seen[k]) >= 1 && std::stoi(seen[k]) <= 5) << seen[k];
    EXPECT_EQ(seen[5], "城主");  // the owner, beside the panel's caption "城主:"
    EXPECT_EQ(seen[6], "300");
    EXPECT_EQ(seen[7], "-");  // only the owner sees the waiting tolls

    EXPECT_EQ(visitor.ask("jinru_cheng|" + city), "jinru_cheng");
    EXPECT_EQ(visitor.next(), "xinxi|进入了长安,支付过路费300金币");
    EXPECT_EQ(visitor.next(), "jb_b|4700");
    EXPECT_EQ(visitor.ask("jinru_cheng|" + city), "xinxi|你已经在这座主城里了");
    // The toll waits in the city and is not yet in the owner's gold. It is still 300 because the
    // refused second entry charged nothing.
    EXPECT_EQ(fields_of(owner.ask("zhucheng_xq|" + city))[7], "300");

    EXPECT_EQ(owner.ask("lingqu_guolufei|" + city), "lingqu_guolufei");
    EXPECT_EQ(owner.next(), "jb_b|14300");
    EXPECT_EQ(owner.ask("lingqu_guolufei|" + city), "xinxi|没有可以领取的过路费");  // collected once

    // The owner rerolls (2000 × level) and upgrades (10000, then 20000).
    const ReplyFields rerolled = fields_of(owner.ask("jiacheng_xilian|" + city));
    ASSERT_EQ(rerolled.size(), 4u);
    // 14300 less 2000 × level 1. The upgrade's 10000 then leaves 2300, too little for the 20000 of
    // the next one.
    EXPECT_EQ(owner.next(), "jb_b|12300");
    EXPECT_EQ(owner.ask("cheng_shengji|" + city), "cheng_shengji");
    EXPECT_EQ(owner.next(), "jb_b|2300");
    const ReplyFields upgraded = fields_of(owner.ask("zhucheng_xq|" + city));
    EXPECT_EQ(upgraded[1], "长安  Lv.2");
    // Level 2 moves the range up to 2 to 7, so a 1 left from level 1 would fail here.
    for (int k = 2; k <= 4; ++k) EXPECT_TRUE(std::stoi(upgraded[k]) >= 2 && std::stoi(upgraded[k]) <= 7) << upgraded[k];
    EXPECT_EQ(owner.ask("cheng_shengji|" + city), "xinxi|金币不够");
}

TEST_F(CitiesTest, RefusesOutOfRangeBandsBadNamesAndOtherPlayersCities) {
    start_cheap();
    TestPlayer owner(server->port(), "城主");
    TestPlayer other(server->port(), "路人");
    owner.ask("chuangjian_zc|1|0|洛阳");
    const std::string city = net::split_copy(fields_of(owner.next())[1], '[')[0];
    // A silent() call that finds a line takes it, so the empty loop runs until none is left;
    // otherwise they would be read as answers to the requests below.
    while (!owner.silent()) {  // the gold, the achievement and its gold
    }

    // Level 35 falls one short of band 1, and a ']' in a name would clash with the separators of
    // the replies. The toll of 10 is a valid amount, so that refusal can come from ownership
    // alone.
    const std::pair<std::string, std::string> refusals[] = {
        {"get_cheng|0|0|", "xinxi|请求的数据不对"},
        {"get_cheng|5|0|", "xinxi|请求的数据不对"},
        {"get_cheng|1|6|", "xinxi|请求的数据不对"},
        {"get_cheng|1|x|", "xinxi|请求的数据不对"},
        {"chuangjian_zc|1|-1|城", "xinxi|请求的数据不对"},
        {"chuangjian_zc|1|0|", "xinxi|名字不能为空"},
        {"chuangjian_zc|1|0|a]b", "xinxi|名字不能含有特殊符号"},
        {"chuangjian_zc|1|0|一二三四五六七八九十一二三", "xinxi|名字太长了"},
        {"chuangjian_zc|1|1|城", "xinxi|等级达到36级才能在这里建城"},
        {"shezhi_guolufei|" + city + "|10", "xinxi|这不是你的主城"},
        {"lingqu_guolufei|" + city, "xinxi|这不是你的主城"},
        {"jiacheng_xilian|" + city, "xinxi|这不是你的主城"},
        {"cheng_shengji|" + city, "xinxi|这不是你的主城"},
        {"zhucheng_xq|999999", "xinxi|没有这座主城"},
    };
    // This player has no city and enough gold to found one, so neither of those can be the cause
    // of a refusal.
    for (const auto& [request, expected] : refusals) {
        SCOPED_TRACE(request);
        EXPECT_EQ(other.ask(request), expected);
    }
    const std::pair<std::string, std::string> owner_refusals[] = {
        {"chuangjian_zc|1|0|第二城", "xinxi|你已经有一座主城了"},
        {"shezhi_guolufei|" + city + "|-1", "xinxi|过路费必须是0到100000之间的整数"},
        {"shezhi_guolufei|" + city + "|100001", "xinxi|过路费必须是0到100000之间的整数"},
    };
    for (const auto& [request, expected] : owner_refusals) {
        SCOPED_TRACE(request);
        EXPECT_EQ(owner.ask(request), expected);
    }
    // The owner walks into their own city for free.
    EXPECT_EQ(owner.ask("jinru_cheng|" + city), "jinru_cheng");
    EXPECT_EQ(owner.next(), "xinxi|进入了洛阳");
    // The list still holds one city, so no refused founding left anything behind.
    EXPECT_EQ(other.ask("get_cheng|1|0|"), "get_cheng|" + city + "[洛阳");
}

}  // namespace
}  // namespace pq::server::testing
