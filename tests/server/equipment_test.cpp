// Equipment over a real connection and database: listing, detail, wearing, locking,
// selling, upgrades, mutations, dismantling and search.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "net/wire.hpp"

#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

// A new account's pieces (starter.json), ids 1..8: a white weapon (1) and white armour (2)
// on the character, white armour (3) on the pet; in the bag a green ring (4), a blue helmet
// (5), white boots (6), a red weapon (7) and a green weapon (8), all level 1.
class EquipmentTest : public ServerTest {
protected:
    /// Where each piece is now, from a fresh listing: id → worn.
    static std::map<std::string, std::string> worn_by_id(TestPlayer& player) {
        player.send("get_wuqi");
        std::map<std::string, std::string> worn;
        const ReplyFields listing = player.until("getwuqi");
        for (std::size_t i = 1; i + 1 < listing.size(); ++i) {
            const ReplyFields record = net::split_copy(listing[i], '[');
            worn[record[0]] = record[3];
        }
        player.until("wq_sl");
        return worn;
    }
};

TEST_F(EquipmentTest, ListsEveryPieceAndShowsADetailBesideTheWornOne) {
    start();
    TestPlayer player(server->port(), "甲");
    player.send("get_wuqi");
    const ReplyFields listing = fields_of(player.next());
    ASSERT_EQ(listing.size(), 10u);  // eight records, then the count the client skips
    EXPECT_EQ(listing[1], "1[1[0[1[0[0[0[0");
    EXPECT_EQ(listing[3], "3[1[0[-4[0[3[0[0");
    EXPECT_EQ(listing[7], "7[1[0[0[4[0[0[0");
    EXPECT_EQ(listing[9], "8");
    EXPECT_EQ(player.next(), "wq_sl|8");

    // A ring: no ring is worn, so nine parts and the rank last.
    EXPECT_EQ(fields_of(player.ask("wuqiXq|4|0")).size(), 9u);
    // The red weapon beside the worn weapon: sixteen parts, the worn piece in 8..13.
    const ReplyFields red = fields_of(player.ask("wuqiXq|7|0"));
    const ReplyFields worn = fields_of(player.ask("wuqiXq|1|0"));
    ASSERT_EQ(red.size(), 16u);
    ASSERT_EQ(worn.size(), 16u);
    for (std::size_t k = 1; k <= 6; ++k) EXPECT_EQ(red[7 + k], worn[k]) << "part " << 7 + k;
    EXPECT_EQ(red[15], "0");
    EXPECT_GT(std::stoi(red[2]), std::stoi(worn[2]));  // red rolls more attack than white
    // The pet's tab compares with what the pet wears.
    EXPECT_EQ(fields_of(player.ask("wuqiXq|2|1"))[8], fields_of(player.ask("wuqiXq|3|1"))[1]);

    const std::pair<const char*, const char*> refusals[] = {
        {"wuqiXq|99|0", "xinxi|没有这件装备"},
        {"wuqiXq|7|2", "xinxi|请求的数据不对"},
        {"wuqiXq|x|0", "xinxi|请求的数据不对"},
    };
    for (const auto& [request, expected] : refusals) EXPECT_EQ(player.ask(request), expected) << request;
}

TEST_F(EquipmentTest, WearingSwapsTheSlotAndTakingOffWorksFromEitherTab) {
    start();
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("chuanxie|7|0"), "chuanxie");
    EXPECT_TRUE(player.next().starts_with("wuxing|"));  // the element points follow what is worn
    auto worn = worn_by_id(player);
    EXPECT_EQ(worn["7"], "1");
    EXPECT_EQ(worn["1"], "0");  // the old weapon went back to the bag

    EXPECT_EQ(player.ask("chuanxie|4|1"), "chuanxie");  // the ring onto the pet
    // A green piece carries one element tag: the pet's points are that one now.
    const ReplyFields elements = fields_of(player.next());
    ASSERT_EQ(elements.size(), 3u);
    int pet_points = 0;
    for (const std::string& points : net::split_copy(elements[2], ']')) pet_points += std::stoi(points);
    EXPECT_EQ(pet_points, 1);
    EXPECT_EQ(player.ask("chuanxie|7|1"), "chuanxie");  // worn pieces come off, whichever tab
    EXPECT_TRUE(player.next().starts_with("wuxing|"));
    worn = worn_by_id(player);
    EXPECT_EQ(worn["4"], "-2");
    EXPECT_EQ(worn["7"], "0");
}

TEST_F(EquipmentTest, ALockedOrWornPieceIsKeptAndASaleAddsItsPrice) {
    start();
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("suoding|7"), "suoding|1");
    EXPECT_EQ(player.ask("chushou|7"), "xinxi|装备已锁定,请先解锁");
    EXPECT_EQ(player.ask("wuqi_fenjie|7"), "xinxi|装备已锁定,请先解锁");
    EXPECT_EQ(player.ask("chushou|1"), "xinxi|请先卸下这件装备");
    EXPECT_EQ(player.ask("suoding|7"), "suoding|0");

    EXPECT_EQ(player.ask("chushou|7"), "chushou");
    EXPECT_EQ(player.next(), "jb_b|5240");  // a red level 1 piece sells for 240
    EXPECT_EQ(player.next(), "wq_sl|7");
    EXPECT_EQ(player.ask("chushou|7"), "xinxi|没有这件装备");

    // Selling everything keeps what is worn and what is locked.
    player.ask("suoding|4");
    player.send("yijian");
    const ReplyFields listing = fields_of(player.next());
    EXPECT_EQ(listing.size(), 6u);  // 1, 2, 3 worn and 4 locked, then the count
    EXPECT_EQ(player.next(), "xinxi|一键出售了3件装备,获得105金币");  // helmet 60, boots 15, weapon 30
    EXPECT_EQ(player.next(), "jb_b|5345");
    EXPECT_EQ(player.next(), "wq_sl|4");
    EXPECT_EQ(player.ask("yijian"), "xinxi|没有可以出售的装备");
}

TEST_F(EquipmentTest, UpgradesCostGoldAndMaterialsAndDismantlingTakesRedOnly) {
    start();
    TestPlayer player(server->port(), "甲");
    const ReplyFields before = fields_of(player.ask("wuqiXq|4|0"));

    EXPECT_EQ(player.ask("qianghua|4"), "qianghua");
    EXPECT_EQ(player.next(), "jb_b|4900");
    EXPECT_EQ(player.next(), "wupin_jian|7|1|19");  // one 强化石, bound ones first
    EXPECT_EQ(player.ask("shengjie|4"), "shengjie");
    EXPECT_EQ(player.next(), "jb_b|4400");
    EXPECT_EQ(player.next(), "wupin_jian|8|1|8");  // two 知识碎片
    const ReplyFields after = fields_of(player.ask("wuqiXq|4|0"));
    EXPECT_EQ(after[8], "1");  // the rank
    EXPECT_GE(std::stoi(after[3]), std::stoi(before[3]));  // magic: +6% then +8%

    EXPECT_EQ(player.ask("wuqi_fenjie|5"), "xinxi|只有红色装备可以分解");
    EXPECT_EQ(player.ask("wuqi_fenjie|7"), "wuqi_fenjie");
    EXPECT_EQ(player.next(), "wupin_add2|8|1|9");  // a level 1 red piece gives one
    EXPECT_EQ(player.next(), "wq_sl|7");
}

TEST_F(EquipmentTest, RefiningRollsAMutationThatReplacesTheOldOneAndBindsThePiece) {
    start_with("equipment.json", [](nlohmann::json& equipment) {
        equipment["refine"]["tier_weights"] = {0, 0, 0, 0, 1};  // always the ultimate tier
    });
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_bianyi2|4"), "get_bianyi2|0|0");
    EXPECT_EQ(player.ask("tihuan|4"), "xinxi|没有可以替换的变异,请先洗练");

    const ReplyFields refined = fields_of(player.ask("xilian2|4"));
    ASSERT_EQ(refined.size(), 3u);
    EXPECT_EQ(refined[0], "xilian");
    EXPECT_EQ(std::stoi(refined[1]) % 4, 0) << refined[1];  // an ultimate tier: 4, 8, 12 or 16
    EXPECT_EQ(refined[2], "1");                               // now bound
    player.until("wupin_jian");                                // the 异界粉尘

    EXPECT_EQ(player.ask("get_bianyi2|4"), "get_bianyi2|0|" + refined[1]);
    EXPECT_EQ(player.ask("tihuan|4"), "tihuan|" + refined[1] + "|0");
    EXPECT_EQ(fields_of(player.ask("wuqiXq|4|0"))[6], refined[1]);
    EXPECT_EQ(fields_of(player.ask("get_wuqi"))[4], "4[1[0[0[1[1[1[0");  // bound
}

TEST_F(EquipmentTest, WearingNeedsTheLevelAndUpgradesNeedTheirMaterials) {
    start_with("starter.json", [](nlohmann::json& starter) {
        starter["equipment"] = {{{"level", 5}, {"quality", 0}, {"kind", 0}, {"worn", 0}}};
        starter["items"] = nlohmann::json::array();
    });
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("chuanxie|1|0"), "xinxi|等级不够,不能穿戴");
    EXPECT_EQ(player.ask("qianghua|1"), "xinxi|强化石不够");
    EXPECT_EQ(player.ask("shengjie|1"), "xinxi|知识碎片不够");
    EXPECT_EQ(player.ask("xilian2|1"), "xinxi|异界粉尘不够");
    EXPECT_TRUE(player.silent());  // nothing was paid
}

TEST_F(EquipmentTest, SearchFindsOnlyThePlayersOwnPieces) {
    start();
    TestPlayer player(server->port(), "甲");
    TestPlayer other(server->port(), "乙");  // pieces 9..16
    EXPECT_EQ(player.ask("ss_wuqi|1"), "xinxi|ID 1: Lv1爆裂武器 +0,角色穿戴中");
    EXPECT_EQ(player.ask("ss_wuqi|3"), "xinxi|ID 3: Lv1爆裂战甲 +0,宠物穿戴中");
    EXPECT_EQ(player.ask("ss_wuqi|9"), "xinxi|没有找到这件装备");
    EXPECT_EQ(player.ask("ss_wuqi|abc"), "xinxi|设置的ID不对");
    // Another player's piece is no piece of ours for any command.
    for (const char* request : {"chuanxie|9|0", "suoding|9", "chushou|9", "qianghua|9", "wuqi_fenjie|15"})
        EXPECT_EQ(player.ask(request), "xinxi|没有这件装备") << request;
    other.send("get_wuqi");
    EXPECT_EQ(fields_of(other.next()).size(), 10u);
}

}  // namespace
}  // namespace pq::server::testing
