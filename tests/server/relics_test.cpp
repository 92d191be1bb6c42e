// Swords, impressions and artifacts over a real connection and database.
#include <gtest/gtest.h>


#include "net/wire.hpp"
#include "server/content/content.hpp"
#include "server/storage/database.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

using RelicsTest = ServerTest;

/// Adds `count` of item `kind` to every new account.
auto starter_items(int kind, int count) {
    return [=](nlohmann::json& starter) {
        starter["items"].push_back({{"kind", kind}, {"count", count}, {"bound", true}});
    };
}

TEST(RelicRules, SwordPricesAreWhatTheConfirmationDialogShows) {
    const Content content = load_content(PQ_ASSET_DIR "/server");
    const auto& swords = content.relics.swords;
    // The dialog: "需要对应碎片:" (S mod 20) × 300 + 300, "需要金币:" (L mod 40) × 1000 + 1000.
    for (const auto& [count, fragments, gold] : {std::tuple{0, 300, 1000}, {23, 1200, 24000}, {40, 300, 1000}, {59, 6000, 20000}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(swords.star_fragments.at(count), fragments);
        EXPECT_EQ(swords.level_gold.at(count), gold);
    }
}

TEST_F(RelicsTest, ASwordLevelsForGoldAndStarsForItsOwnFragments) {
    start_with("starter.json", starter_items(11, 400));  // 轩辕碎片
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_xianjian"), "get_xianjian|0|0|0|0|0|0|0|0|0|0");

    const auto attack_before = std::stoll(fields_of(player.ask("get_shuxing"))[4]);
    EXPECT_EQ(player.ask("xj_shengji|2"), "xj_shengji");
    EXPECT_EQ(player.next(), "jb_b|4000");
    EXPECT_EQ(player.ask("xj_chakan|2"), "xj_chakan|1|0");
    EXPECT_GT(std::stoll(fields_of(player.ask("get_shuxing"))[4]), attack_before);  // a level adds attack

    EXPECT_EQ(player.ask("shengxing|0"), "shengxing");
    EXPECT_EQ(player.until("wupin_jian")[0], "wupin_jian");  // 300 of the 400 fragments
    EXPECT_EQ(player.ask("shengxing|0"), "xinxi|碎片不够");    // the second star needs 600
    EXPECT_EQ(player.ask("shengxing|1"), "xinxi|碎片不够");    // another sword, other fragments
    EXPECT_EQ(player.ask("xj_chakan|0"), "xj_chakan|0|1");

    for (const char* bad : {"xj_shengji|5", "xj_shengji|-1", "shengxing|x", "xj_chakan|9"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(player.ask(bad), "xinxi|请求的数据不对");
    }
    EXPECT_EQ(player.ask("get_xianjian"), "get_xianjian|0|1|0|0|1|0|0|0|0|0");
}

TEST_F(RelicsTest, ImpressionDrawsSpendSilverChestsAndSayWhatTheyGave) {
    settings.random_seed = 11;
    start_with("starter.json", starter_items(16, 11));  // 银箱
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_yinxiang"), "get_yinxiang|0%|+0%|+0%|+0%");

    player.send("shilian_yinxiang");
    const ReplyFields ten = player.until("dankai_yinxiang");
    ASSERT_EQ(ten.size(), 2u);
    EXPECT_EQ(net::split(ten[1], ',').size(), 10u);
    const ReplyFields percents = player.until("get_yinxiang");
    int raised = 0;
    for (std::size_t i = 1; i < percents.size(); ++i) raised += std::stoi(percents[i].substr(percents[i][0] == '+'));
    int impression_lines = 0;
    for (const std::string_view line : net::split(ten[1], ',')) impression_lines += line.find("印象+1%") != std::string_view::npos;
    EXPECT_EQ(raised, impression_lines);  // each impression line is one percent, no more

    player.send("dankai_yinxiang");
    EXPECT_EQ(player.until("dankai_yinxiang").size(), 2u);
    // What the draws gave comes in the backpack's pushes; the sword list marks their end.
    player.send("get_xianjian");
    player.until("get_xianjian");
    EXPECT_EQ(player.ask("dankai_yinxiang"), "xinxi|银箱不够");
    EXPECT_EQ(player.ask("shilian_yinxiang"), "xinxi|银箱不够");
}

/// Gives the player artifacts by writing the database the server uses.
void give_artifacts(const std::string& db_location, std::initializer_list<std::pair<int, int>> artifacts) {
    Database db(db_location, {});
    Statement insert = db.prepare("INSERT INTO artifacts (player_id, artifact, count) VALUES (1, ?1, ?2)");
    for (const auto& [artifact, count] : artifacts) insert.execute({std::int64_t{artifact}, std::int64_t{count}});
}

TEST_F(RelicsTest, CombiningTakesBothIngredientsAndTheMaterialOrNothing) {
    start_with("starter.json", starter_items(4, 150));  // 永生浆果, the material of artifact 3
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_shenqi_xq|3"), "get_shenqi_xq|0[2|1[1");
    EXPECT_EQ(player.ask("get_shenqi_xq|0"), "get_shenqi_xq||");
    EXPECT_EQ(player.ask("shenqi_hc|0"), "xinxi|这个神器不能合成");
    EXPECT_EQ(player.ask("shenqi_hc|3"), "xinxi|合成材料不够");

    give_artifacts(settings.db, {{0, 3}, {1, 1}});
    const auto attack_before = std::stoll(fields_of(player.ask("get_shuxing"))[4]);
    EXPECT_EQ(player.ask("shenqi_hc|3"), "xinxi|合成成功");
    EXPECT_EQ(player.until("get_shenqi")[1].substr(0, 12), "1]0]0]1]0]0]");
    player.until("wupin_jian");  // the material spent
    // Artifact 3 adds 200 attack; artifact 0 (still held once) keeps its 100.
    EXPECT_GT(std::stoll(fields_of(player.ask("get_shuxing"))[4]), attack_before + 199);
    EXPECT_EQ(player.ask("shenqi_hc|3"), "xinxi|合成材料不够");  // one of artifact 0 is left, and 50 berries
    EXPECT_EQ(player.ask("shenqi_hc|39"), "xinxi|请求的数据不对");
}

}  // namespace
}  // namespace pq::server::testing
