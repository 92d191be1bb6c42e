// The attribute sheet, points, fruits, professions and the bonus panel over a real
// connection and database.
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

// Each test gets its own folder, server and signed-in player. The members are declared in the
// order they depend on each other: the settings need the folder's path, the server needs the
// settings, and the player needs the server's port. Destruction runs backwards, so the player goes
// before the server and the server before its folder; reordering the members would break both
// ends.
class AttributesTest : public ::testing::Test {
protected:
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    RunningServer server{settings};
    TestPlayer player{server.port(), "甲"};
};

TEST_F(AttributesTest, TheSheetListsEveryLabelAndTheSwitchShowsTheOtherFighter) {
    const ReplyFields sheet = fields_of(player.ask("get_shuxing"));
    ASSERT_EQ(sheet.size(), 19u);
    EXPECT_EQ(sheet[0], "get_shuxing");
    EXPECT_EQ(sheet[1], "甲");
    EXPECT_EQ(sheet[2], "1");                        // level
    EXPECT_EQ(sheet[7], "5.0%");                     // crit before any strength
    EXPECT_EQ(sheet[8], "150.0%");                   // crit damage
    EXPECT_EQ(sheet[13], "剩余点数:5");
    EXPECT_EQ(sheet[14], "0/60");                    // experience
    EXPECT_EQ(sheet[15], "0%");                      // no mutation worn

    // The switch flips whichever sheet was shown last. Asking for the pet's sheet directly moves
    // that state too, which is why the switch after it answers with the character's sheet and not
    // the pet's again.
    EXPECT_EQ(fields_of(player.ask("qiehuan_shuxing|"))[0], "get_chongwu");
    EXPECT_EQ(fields_of(player.ask("qiehuan_shuxing|"))[0], "get_shuxing");
    EXPECT_EQ(fields_of(player.ask("get_chongwu|"))[0], "get_chongwu");
    EXPECT_EQ(fields_of(player.ask("qiehuan_shuxing|"))[0], "get_shuxing");
}

TEST_F(AttributesTest, PointsAreSpentWithinWhatIsLeftAndResetForGold) {
    const ReplyFields before = fields_of(player.ask("get_shuxing"));
    // With a count, this request spends points; without one it eats a fruit (see the fruits test).
    // The sheet arrives first and the notice second. Two of the five points go, so three are left.
    const ReplyFields after = fields_of(player.ask("shiyong_guoshi|0|2"));
    EXPECT_EQ(player.next(), "xinxi|加点成功");
    EXPECT_EQ(after[9], "2");  // strength
    EXPECT_EQ(after[13], "剩余点数:3");
    EXPECT_EQ(after[7], "5.2%");  // a point of strength is 1‰ crit
    EXPECT_GT(std::stoi(after[4]), std::stoi(before[4]));  // and 4 attack

    // The table leans on the points spent above: four is refused because only three are left. Each
    // refusal must be a single line, since a further one would be read as the answer to the next
    // request.
    const std::pair<const char*, const char*> refusals[] = {
        {"shiyong_guoshi|0|4", "xinxi|可用点数不够"},
        {"shiyong_guoshi|3|1", "xinxi|请求的数据不对"},
        {"shiyong_guoshi|1|0", "xinxi|请求的数据不对"},
        {"shiyong_guoshi|1|-2", "xinxi|请求的数据不对"},
        {"shiyong_guoshi|1|abc", "xinxi|请求的数据不对"},
        {"chongwu_add|2|6", "xinxi|可用点数不够"},  // the pet has its own five
        {"chongzhgi|2", "xinxi|请求的数据不对"},
    };
    for (const auto& [request, expected] : refusals) {
        SCOPED_TRACE(request);
        EXPECT_EQ(player.ask(request), expected);
    }

    EXPECT_EQ(fields_of(player.ask("chongwu_add|1|5"))[10], "5");
    // Takes the reply that follows the sheet, so that the next ask reads its own answer.
    player.next();
    // A reset answers in three lines: the confirmation, the fighter's sheet and the gold left. At
    // level 1 it costs 100, taking 5000 down to 4900. A second reset finds nothing spent and is
    // refused.
    EXPECT_EQ(player.ask("chongzhgi|1"), "chongzhi");
    const ReplyFields reset = fields_of(player.next());
    EXPECT_EQ(reset[0], "get_chongwu");
    EXPECT_EQ(reset[10], "0");
    EXPECT_EQ(reset[13], "剩余点数:5");
    EXPECT_EQ(player.next(), "jb_b|4900");  // 100 a level
    EXPECT_EQ(player.ask("chongzhgi|1"), "xinxi|没有可以重置的点数");
}

TEST_F(AttributesTest, FruitsRaiseStrengthForGoodAtARisingCost) {
    const auto& signed_in = player.sign_in_replies();
    EXPECT_NE(std::find(signed_in.begin(), signed_in.end(), "get_beibao|3|0|100|0|0"), signed_in.end());
    EXPECT_EQ(player.ask("shiyong_guoshi|0"), "xinxi|使用成功,力量+10");
    // The first field counts the fruits left and the last the raises made. The costs of 1 and 2
    // use up the starting three (3, 2, 0), so the third raise is refused.
    EXPECT_EQ(player.next(), "get_beibao|2|0|100|10|1");
    EXPECT_EQ(player.ask("shiyong_guoshi|0"), "xinxi|使用成功,力量+10");  // the second raise eats two
    EXPECT_EQ(player.next(), "get_beibao|0|0|100|20|2");
    EXPECT_EQ(player.ask("shiyong_guoshi|0"), "xinxi|果实不够");
    EXPECT_EQ(player.ask("shiyong_guoshi|1"), "xinxi|果实不够");
    EXPECT_EQ(player.ask("shiyong_guoshi|7"), "xinxi|请求的数据不对");
    // A reset of the points keeps what fruits gave.
    EXPECT_EQ(fields_of(player.ask("get_shuxing"))[9], "20");
}

TEST_F(AttributesTest, TheFirstProfessionIsFreeAndChangesCostGold) {
    EXPECT_EQ(player.ask("genggai_zhiye|0"), "genggai_zhiye|0");
    EXPECT_EQ(player.ask("genggai_zhiye|0"), "xinxi|已经是这个职业了");
    // Had the first choice cost anything, its gold line would have been read by an ask above. This
    // change takes all 5000, so the next one fails for want of gold.
    EXPECT_EQ(player.ask("genggai_zhiye|1"), "genggai_zhiye|1");
    EXPECT_EQ(player.next(), "jb_b|0");
    EXPECT_EQ(player.ask("genggai_zhiye|2"), "xinxi|金币不够");
    EXPECT_EQ(player.ask("genggai_zhiye|4"), "xinxi|请求的数据不对");

    // A second sign-in to the same account shows that the profession was stored and is sent again.
    TestPlayer again(server.port(), "甲", TestPlayer::Account::existing);
    EXPECT_NE(std::find(again.sign_in_replies().begin(), again.sign_in_replies().end(), "genggai_zhiye|1"),
              again.sign_in_replies().end());
}

TEST_F(AttributesTest, TheBonusRisesAStepAtATimeForEachFighter) {
    EXPECT_EQ(player.ask("get_add_sanwei|0"), "get_add_sanwei|0");
    // Three replies come in a fixed order: the new step, the notice, the gold. The steps cost 1000
    // and then 2000, so 5000 falls to 4000 and then 2000, while the other fighter stays at step 0.
    EXPECT_EQ(player.ask("send_tisheng|0"), "get_add_sanwei|1");
    EXPECT_EQ(player.next(), "xinxi|提升成功");
    EXPECT_EQ(player.next(), "jb_b|4000");
    EXPECT_EQ(player.ask("send_tisheng|0"), "get_add_sanwei|2");  // the second step costs 2000
    player.next();
    EXPECT_EQ(player.next(), "jb_b|2000");
    EXPECT_EQ(player.ask("get_add_sanwei|1"), "get_add_sanwei|0");
    EXPECT_EQ(player.ask("send_tisheng|5"), "xinxi|请求的数据不对");
}

}  // namespace
}  // namespace pq::server::testing
