// The mine view and the spirit fields over a real connection and database: searching,
// maturing on the server's clock (also across a restart), harvesting, developing a field,
// occupying in a battle with its cooldown and protection, and two attackers racing for one
// slot.
#include <gtest/gtest.h>

#include "net/wire.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

constexpr std::int64_t mine_start_time = 1'700'000'000;  // what RunningServer's clock starts at

class MinesTest : public ServerTest {
protected:
    MinesTest() { settings.starting_level = 30; }

    /// The ids of a view's slots, in order.
    static std::vector<std::string> slot_ids(TestPlayer& player, int view) {
        const ReplyFields listing = fields_of(player.ask("get_tian|" + std::to_string(view)));
        std::vector<std::string> ids;
        for (std::size_t i = 1; i < listing.size(); ++i) ids.push_back(net::split_copy(listing[i], '[')[0]);
        return ids;
    }
    /// Reads and drops what is still coming (the balances after a change).
    static void drain(TestPlayer& player) {
        while (!player.silent()) {
        }
    }
    /// Every reply that comes until the connection is quiet.
    static std::vector<std::string> rest_of(TestPlayer& player) {
        std::vector<std::string> lines;
        while (auto line = player.line().next(std::chrono::milliseconds(150))) lines.push_back(*line);
        return lines;
    }
    /// A slot's detail, past any push that arrives first.
    static ReplyFields detail(TestPlayer& player, const std::string& slot) {
        player.send("get_kuang_xq|" + slot);
        ReplyFields fields = player.until("get_kuang_xq");
        fields.resize(6);
        return fields;
    }
};

TEST_F(MinesTest, ASearchedMineMaturesOnTheServersClockAndIsHarvestedOnce) {
    start();
    TestPlayer player(server->port(), "甲");
    const auto mines = slot_ids(player, -1);
    ASSERT_EQ(mines.size(), 20u);  // the mine view is always full
    EXPECT_EQ(detail(player, mines[0]), (ReplyFields{"get_kuang_xq", detail(player, mines[0])[1], "无", "无", "未开采", "0"}));

    const ReplyFields searched = fields_of(player.ask("kuang_ss|" + mines[0]));
    ASSERT_EQ(searched[0], "kuang_ss");
    // The open detail is refreshed with the search: the searcher now holds the slot.
    EXPECT_EQ(fields_of(player.next()), (ReplyFields{"get_kuang_xq", searched[1], "甲", "甲", "28800", "0"}));
    EXPECT_EQ(player.next(), "jb_b|4000");
    EXPECT_EQ(detail(player, mines[0]), (ReplyFields{"get_kuang_xq", searched[1], "甲", "甲", "28800", "0"}));

    server->set_time(mine_start_time + 28799);
    EXPECT_EQ(player.ask("kuang_sh|" + mines[0]), "xinxi|矿还没有成熟");
    EXPECT_EQ(detail(player, mines[0])[4], "1");
    server->set_time(mine_start_time + 28800);
    EXPECT_EQ(player.ask("kuang_sh|" + mines[0]), "kuang_sh");
    const ReplyFields gold = player.until("jb_b");
    EXPECT_GT(std::stoll(gold[1]), 4000);
    drain(player);
    EXPECT_EQ(player.ask("kuang_sh|" + mines[0]), "xinxi|没有这座矿");  // harvested once
    const auto after = slot_ids(player, -1);
    EXPECT_EQ(after.size(), 20u);  // a fresh mine took its place
    EXPECT_NE(after.back(), mines.back());
}

TEST_F(MinesTest, ASlotsTimeRunsOnWhileTheServerIsDown) {
    start();
    std::string slot;
    {
        TestPlayer player(server->port(), "甲");
        EXPECT_EQ(player.ask("get_tian|5"), "get_tian");
        const ReplyFields developed = fields_of(player.ask("kuang_cj|5"));
        ASSERT_EQ(developed.size(), 4u);
        EXPECT_EQ(developed[2], "灵田6-1");
        slot = developed[1];
        EXPECT_EQ(player.next(), "jb_b|2000");
        EXPECT_EQ(player.ask("get_tian|5"), "get_tian|" + slot + "[灵田6-1[" + developed[3]);
    }
    server.reset();  // the server goes down; ten hours pass before it is back
    start();
    server->set_time(mine_start_time + 10 * 3600);
    TestPlayer player(server->port(), "甲", TestPlayer::Account::existing);
    EXPECT_EQ(detail(player, slot)[4], "0");
    EXPECT_EQ(player.ask("kuang_sh|" + slot), "kuang_sh");
    drain(player);
    EXPECT_EQ(player.ask("get_tian|5"), "get_tian");  // a harvested field slot is empty again
}

TEST_F(MinesTest, RefusesWhatTheRulesDoNotAllowAndChangesNothing) {
    start_with("mines.json", [](nlohmann::json& mines) { mines["max_held"] = 1; });
    TestPlayer owner(server->port(), "甲");
    TestPlayer other(server->port(), "乙");
    const auto mines = slot_ids(owner, -1);
    owner.ask("kuang_ss|" + mines[0]);
    owner.until("jb_b");

    const std::pair<std::string, std::string> refusals[] = {
        {"get_tian|80", "xinxi|请求的数据不对"},
        {"get_tian|-2", "xinxi|请求的数据不对"},
        {"kuang_cj|-1", "xinxi|矿场不能开发,请去灵田"},
        {"kuang_cj|80", "xinxi|请求的数据不对"},
        {"kuang_ss|" + mines[0], "xinxi|这座矿已经被别人占领了,先去占领它吧"},
        {"kuang_sh|" + mines[0], "xinxi|这不是你占领的矿"},
        {"kuang_sh|" + mines[1], "xinxi|这不是你占领的矿"},
        {"zhanling|" + mines[1], "xinxi|这座矿还没有人占领,搜索就能得到它"},
        {"get_kuang_xq|999999", "xinxi|没有这座矿"},
        {"zhanling|x", "xinxi|请求的数据不对"},
    };
    for (const auto& [request, expected] : refusals) {
        SCOPED_TRACE(request);
        EXPECT_EQ(other.ask(request), expected);
    }
    EXPECT_EQ(owner.ask("zhanling|" + mines[0]), "xinxi|这座矿已经是你的了");
    EXPECT_EQ(owner.ask("kuang_ss|" + mines[1]), "xinxi|最多只能占领1座矿");
    EXPECT_EQ(detail(other, mines[0])[3], "甲");

    // Below level 30 the window is closed.
    settings.starting_level = 29;
    server.reset();
    start();
    TestPlayer novice(server->port(), "丙");
    EXPECT_EQ(novice.ask("get_tian|-1"), "xinxi|等级达到30级才能使用矿场");
}

TEST_F(MinesTest, TwoAttackersRacingForOneSlotLeaveOneOccupantAndTheWinnerWatchesTheBattle) {
    // The defender joins at level 30, the attackers at 60: stronger whatever the dice.
    start();
    std::string slot;
    {
        TestPlayer defender(server->port(), "守");
        slot = slot_ids(defender, -1)[0];
        defender.ask("kuang_ss|" + slot);
        defender.until("jb_b");
    }
    settings.starting_level = 60;
    server.reset();
    start();
    TestPlayer defender(server->port(), "守", TestPlayer::Account::existing);
    TestPlayer first(server->port(), "甲");
    TestPlayer second(server->port(), "乙");

    // Both requests are on the wire before either answer is read.
    first.send("zhanling|" + slot);
    second.send("zhanling|" + slot);
    const std::string first_answer = first.next();
    const std::string second_answer = second.next();
    const bool first_won = first_answer == "kuang_bat";
    EXPECT_NE(first_won, second_answer == "kuang_bat") << first_answer << " / " << second_answer;
    TestPlayer& winner = first_won ? first : second;
    TestPlayer& loser = first_won ? second : first;
    const std::string winner_name = first_won ? "甲" : "乙";
    EXPECT_TRUE((first_won ? second_answer : first_answer).starts_with("xinxi|这座矿刚被占领,保护中"));
    EXPECT_EQ(defender.next(), "xinxi|你的矿脉1被" + winner_name + "占领了");
    EXPECT_EQ(detail(loser, slot)[3], winner_name) << "decided when asked, before the battle is shown";

    // The battle: the winner's two fighters against the occupant's two, then the outcome.
    const ReplyFields field = fields_of(winner.next());
    ASSERT_EQ(field.size(), 5u) << "ss_a and four units";
    EXPECT_EQ(field[0], "ss_a");
    EXPECT_TRUE(field[1].starts_with("0[" + winner_name + "[1["));
    EXPECT_TRUE(field[3].starts_with("-1[守[2["));
    EXPECT_TRUE(field[4].starts_with("-1[宠物[2["));
    server->advance(60'000);
    const std::vector<std::string> shown = rest_of(winner);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(shown.front().starts_with("bat_s|"));
    EXPECT_EQ(shown[shown.size() - 2], "bat_js_sl2|占领了矿脉1");
    EXPECT_EQ(shown.back(), "xinxi|占领成功");

    // The winner waits before attacking again; the loser's refusal cost it no cooldown.
    EXPECT_EQ(detail(winner, slot)[5], "1800");
    EXPECT_EQ(detail(loser, slot)[5], "0");
    server->set_time(mine_start_time + 599);
    EXPECT_EQ(loser.ask("zhanling|" + slot), "xinxi|这座矿刚被占领,保护中,还要1秒");
    // Once the protection ends the loser may fight for it (an even fight now).
    server->set_time(mine_start_time + 600);
    EXPECT_EQ(loser.ask("zhanling|" + slot), "kuang_bat");
    EXPECT_EQ(detail(winner, slot)[5], "1200");
}

TEST_F(MinesTest, ALostBattleLeavesTheSlotWithItsOccupantAndStillCostsTheWait) {
    settings.starting_level = 60;
    start();
    TestPlayer defender(server->port(), "守");
    const std::string slot = slot_ids(defender, -1)[0];
    defender.ask("kuang_ss|" + slot);
    drain(defender);
    settings.starting_level = 30;
    server.reset();
    start();
    TestPlayer attacker(server->port(), "甲");

    EXPECT_EQ(attacker.ask("zhanling|" + slot), "kuang_bat");
    EXPECT_EQ(fields_of(attacker.next())[0], "ss_a");
    server->advance(60'000);
    const std::vector<std::string> shown = rest_of(attacker);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "bat_js_sb");
    EXPECT_EQ(shown.back(), "xinxi|占领失败,对手太强了");
    EXPECT_EQ(detail(attacker, slot)[3], "守");
    EXPECT_EQ(detail(attacker, slot)[5], "1800");
    EXPECT_EQ(attacker.ask("zhanling|" + slot), "xinxi|占领冷却中,还要1800秒");
}

}  // namespace
}  // namespace pq::server::testing
