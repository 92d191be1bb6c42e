// The market over real connections: a piece and part of a stack change hands with the
// gold and the seller's mail, the loser of a race keeps their gold, a seller cannot buy
// their own offer but takes it back, and bad prices, counts and ids change nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

// A new account (starter.json) holds 5000 gold, pieces 8k+1..8k+8 (the ring 8k+4 and the
// helmet 8k+5 in the bag, the weapon 8k+1 worn) and stacks 5k+1..5k+5: 5k+4 is three
// tradable 宝箱, 5k+5 five tradable 建造石, 5k+1 bound 强化石.
class MarketTest : public ServerTest {
protected:
    void SetUp() override { start(); }

    /// The gold the player's next balance push shows.
    static std::string gold_after(TestPlayer& player) { return player.until("jb_b").at(1); }
};

TEST_F(MarketTest, APieceIsListedBoughtOnceAndPaysItsSellerLessTheFee) {
    TestPlayer seller(server->port(), "甲");
    TestPlayer buyer(server->port(), "乙");
    TestPlayer late(server->port(), "丙");

    EXPECT_EQ(seller.ask("shangjia|4|1000"), "shangjia");
    EXPECT_EQ(seller.next(), "wq_sl|7");  // out of the bag
    EXPECT_EQ(fields_of(seller.ask("wodeshangjia")), (ReplyFields{"get_jiaoyi3", "4[1[0[0[1[1[0[0"}));
    // Tier 0, kind 1 (rings): the seller's own offers are not in their market view.
    EXPECT_EQ(buyer.ask("get_jiaoyi2|0|1"), "get_jiaoyi2|4[1[0[0[1[1[0[0");
    EXPECT_EQ(seller.ask("get_jiaoyi2|0|1"), "get_jiaoyi2");
    EXPECT_EQ(buyer.ask("get_jiaoyi2|1|1"), "get_jiaoyi2");
    const ReplyFields detail = fields_of(buyer.ask("wuqiXq_jiaoyi|4"));
    ASSERT_EQ(detail.size(), 9u);
    EXPECT_EQ(detail[7], "1000金币  卖家:甲");

    EXPECT_EQ(buyer.ask("goumai_wq|4|2"), "goumai_wq");
    EXPECT_EQ(buyer.next(), "wuqi_add|4[1[0[0[1[1[0[0");
    EXPECT_EQ(gold_after(buyer), "4000");
    EXPECT_EQ(buyer.next(), "wq_sl|9");
    EXPECT_EQ(seller.until("xinxi")[1], "收到一封邮件:装备售出:Lv1 爆裂战戒 +0,获得950金币(手续费50)");
    EXPECT_EQ(gold_after(seller), "5950");
    // The second buyer finds it gone and keeps their gold.
    EXPECT_EQ(late.ask("goumai_wq|4|2"), "xinxi|这件装备已经被买走或下架了");
    EXPECT_TRUE(late.silent());  // no balance moved
    EXPECT_EQ(late.ask("get_paihang|1"), "get_paihang|甲]1   金币:5950|丙]1   金币:5000|乙]1   金币:4000");
    EXPECT_EQ(buyer.ask("chushou|4"), "chushou");  // the buyer's now
    EXPECT_EQ(fields_of(seller.ask("youjian_get|")).size(), 2u);
}

TEST_F(MarketTest, ASellerTakesBackTheirPieceButCannotBuyIt) {
    TestPlayer seller(server->port(), "甲");
    TestPlayer other(server->port(), "乙");
    EXPECT_EQ(seller.ask("shangjia|5|300"), "shangjia");
    seller.next();
    EXPECT_EQ(seller.ask("goumai_wq|5|2"), "xinxi|不能购买自己上架的装备");
    EXPECT_EQ(other.ask("goumai_wq|5|3"), "xinxi|这件装备不是你上架的");
    EXPECT_EQ(seller.ask("chushou|5"), "xinxi|没有这件装备");  // on offer, not in the bag
    EXPECT_EQ(seller.ask("goumai_wq|5|3"), "xiajia_wq");
    EXPECT_EQ(seller.next(), "wuqi_add|5[1[0[0[2[2[0[0");
    EXPECT_EQ(seller.next(), "wq_sl|8");
    EXPECT_EQ(seller.ask("goumai_wq|5|3"), "xinxi|这件装备已经被买走或下架了");
}

TEST_F(MarketTest, BadListingsAndPurchasesAreRefusedAndChangeNothing) {
    TestPlayer seller(server->port(), "甲");
    TestPlayer other(server->port(), "乙");
    EXPECT_EQ(seller.ask("suoding|6"), "suoding|1");
    const std::pair<const char*, const char*> refusals[] = {
        {"shangjia|4|0", "xinxi|设置的价格不对啊"},
        {"shangjia|4|-5", "xinxi|设置的价格不对啊"},
        {"shangjia|4|abc", "xinxi|设置的价格不对啊"},
        {"shangjia|4|1000000001", "xinxi|设置的价格不对啊"},
        {"shangjia|1|100", "xinxi|请先卸下这件装备"},
        {"shangjia|6|100", "xinxi|装备已锁定,请先解锁"},
        {"shangjia|9|100", "xinxi|没有这件装备"},  // the other player's
        {"shangjia|x|100", "xinxi|请求的数据不对"},
        {"goumai_wq|99|2", "xinxi|这件装备已经被买走或下架了"},
        {"goumai_wq|4|1", "xinxi|请求的数据不对"},
        {"wp_shangjia|5|0|1", "xinxi|设置的价格不对啊"},
        {"wp_shangjia|5|10|0", "xinxi|设置的数量不对啊"},
        {"wp_shangjia|5|10|6", "xinxi|物品数量不够"},
        {"wp_shangjia|5|10|1000000", "xinxi|设置的数量不对啊"},
        {"wp_shangjia|1|10|1", "xinxi|绑定的物品不能交易"},
        {"wp_shangjia|10|10|1", "xinxi|没有这个物品"},  // the other player's
        {"goumai_wp|10|1|10", "xinxi|这个物品已经卖完或下架了"},
        {"goumai_wp|10|0|10", "xinxi|设置的数量不对啊"},
        {"shangjia_guoshi|0|4|10", "xinxi|果实不够"},
        {"shangjia_guoshi|3|1|10", "xinxi|请求的数据不对"},
        {"goumai_jieyu|0", "xinxi|界域时间的数量不对,一次可以买1到600分钟"},
        {"goumai_jieyu|251", "xinxi|金币不够,需要5020金币"},
    };
    for (const auto& [request, expected] : refusals) EXPECT_EQ(seller.ask(request), expected) << request;
    EXPECT_EQ(seller.ask("wodeshangjia"), "get_jiaoyi3");
    EXPECT_TRUE(seller.silent());  // no balance or stack was pushed
    EXPECT_TRUE(other.silent());  // nothing was announced
}

TEST_F(MarketTest, PartOfAStackIsBoughtAndItsSellerTakesBackTheRest) {
    TestPlayer seller(server->port(), "甲");
    TestPlayer buyer(server->port(), "乙");

    EXPECT_EQ(seller.ask("wp_shangjia|5|30|4"), "wp_shangjia|1|4");
    EXPECT_EQ(seller.next(), "wupin_jian2|0|0|1|4");
    seller.until("chat");
    // Everyone signed in hears of it, with the offer's id.
    EXPECT_EQ(buyer.until("chat"), (ReplyFields{"chat", "甲", "0", "上架了建造石x4,单价30,点击查看", "5"}));
    EXPECT_EQ(buyer.ask("get_jy_wp|5"), "get_jy_wp|5[0[4[30[30");
    EXPECT_EQ(buyer.ask("wupin_ss|建造"), "get_jy_wp|5[0[4[30[30");
    // Nothing on offer: the notice says what the bag holds of it (three chests from the start).
    EXPECT_EQ(buyer.ask("wupin_ss|宝箱"), "xinxi|市场上没有这个物品,背包里有宝箱X3");
    EXPECT_EQ(buyer.ask("wupin_ss|勾玉"), "xinxi|市场上没有这个物品");
    EXPECT_EQ(buyer.ask("wupin_ss|龙"), "xinxi|没有叫这个名字的物品");

    EXPECT_EQ(buyer.ask("goumai_wp|5|3|29"), "xinxi|价格变了,请重新查看");
    EXPECT_EQ(buyer.ask("goumai_wp|5|3|30"), "goumai_wp");
    EXPECT_EQ(gold_after(buyer), "4910");
    EXPECT_EQ(buyer.next(), "wupin_add2|0|0|8");
    EXPECT_EQ(gold_after(seller), "5086");  // 90 less 5%, rounded down
    EXPECT_EQ(seller.next(), "wupin_jian2|0|0|1|1");

    EXPECT_EQ(buyer.ask("goumai_wp|5|2|30"), "xinxi|物品数量不够,只剩1个");
    EXPECT_EQ(seller.ask("goumai_wp|5|1|30"), "xinxi|下架成功,收回建造石x1");
    EXPECT_EQ(seller.next(), "wupin_jian2|0|0|2|0");
    EXPECT_EQ(buyer.ask("get_jy_wp|5"), "xinxi|这个物品已经卖完或下架了");
}

class MarketLimitTest : public ServerTest {};

TEST_F(MarketLimitTest, NoOneSaleMovesMoreThanAPieceMayCost) {
    start_with("market.json", [](nlohmann::json& market) { market["max_piece_price"] = 100; });
    TestPlayer seller(server->port(), "甲");
    TestPlayer buyer(server->port(), "乙");
    EXPECT_EQ(seller.ask("wp_shangjia|5|30|4"), "wp_shangjia|1|4");
    buyer.until("chat");
    EXPECT_EQ(buyer.ask("goumai_wp|5|4|30"), "xinxi|总价太高了,一次最多100金币");
    EXPECT_EQ(buyer.ask("goumai_wp|5|3|30"), "goumai_wp");
}

TEST_F(MarketTest, FruitsAreListedPerKindAndComeBackUnsold) {
    TestPlayer seller(server->port(), "甲");
    TestPlayer other(server->port(), "乙");
    EXPECT_EQ(seller.ask("shangjia_guoshi|0|2|50"), "xinxi|上架成功");
    EXPECT_EQ(seller.next(), "get_beibao|1|2|100|0|0");
    EXPECT_EQ(other.ask("shangjia_guoshi|0|1|40"), "xinxi|上架成功");
    other.next();
    EXPECT_EQ(seller.ask("get_jiaoyi|0"), "get_jiaoyi|1[40[2|2[50[1");
    EXPECT_EQ(seller.ask("get_jiaoyi|1"), "get_jiaoyi");

    server->set_time(1'700'000'000 + 25 * 3600);
    TestPlayer again(server->port(), "甲", TestPlayer::Account::existing);
    const auto& signed_in = again.sign_in_replies();
    const auto returned = std::find(signed_in.begin(), signed_in.end(), "xinxi|上架的力量果实x2没有卖出,已经退回");
    ASSERT_NE(returned, signed_in.end());
    EXPECT_NE(std::find(returned, signed_in.end(), "get_beibao|3|0|100|0|0"), signed_in.end());
}

TEST_F(MarketTest, RealmTimeIsBoughtForGoldUpToItsCap) {
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_jieyu"), "get_jieyu|0");
    EXPECT_EQ(player.ask("goumai_jieyu|100"), "get_jieyu|100");
    EXPECT_EQ(player.next(), "xinxi|购买了100分钟界域时间");
    EXPECT_EQ(player.next(), "jb_b|3000");
    EXPECT_EQ(player.ask("goumai_jieyu|00100"), "get_jieyu|200");
}

}  // namespace
}  // namespace pq::server::testing
