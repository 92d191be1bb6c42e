// The treasure chest over a real connection and database: opening, the one waiting
// treasure, deciding once, the guarantee, drop rates and the recycle switches; and the
// chest filling as battles are won.
#include <gtest/gtest.h>

#include <sstream>

#include "net/wire.hpp"
#include "server/features/features.hpp"
#include "server/game/ledger.hpp"
#include "server/game/treasure.hpp"
#include "server/services.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

using ChestsTest = ServerTest;

/// The waiting treasure of a comparison reply, and the worn one beside it.
std::pair<Treasure, std::string> compared(const ReplyFields& reply) {
    // The reply is the command name and one argument, which holds both treasures as waiting]worn.
    // The worn half is returned as raw text because it may be empty, and an empty text does not
    // parse as a treasure.
    EXPECT_EQ(reply.size(), 2u);
    const auto halves = net::split_copy(reply.size() > 1 ? reply[1] : "", ']');
    EXPECT_EQ(halves.size(), 2u);
    const auto treasure = parse_treasure(halves.empty() ? "" : halves[0]);
    EXPECT_TRUE(treasure) << reply[1];
    return {treasure.value_or(Treasure{}), halves.size() > 1 ? halves[1] : ""};
}

/// Opens a chest: the comparison, then the guarantee counter and the spent chest follow.
std::pair<Treasure, std::string> open_chest(TestPlayer& player) {
    player.send("kai_baoxiang|");
    auto opened = compared(player.until("kai_baoxiang"));
    // Reading on to wupin_jian also takes the get_baodi line sent before it. Left unread, those
    // lines would be taken for the answer to the caller's next request.
    player.until("wupin_jian");
    return opened;
}

TEST_F(ChestsTest, AnOpeningWaitsUntilItIsWornOrDiscardedOnce) {
    settings.random_seed = 5;
    start();
    TestPlayer player(server->port(), "甲");  // three 宝箱 to start with
    EXPECT_EQ(player.ask("zhuangbei"), "xinxi|没有等待选择的法宝");
    EXPECT_EQ(player.ask("fangqi"), "xinxi|没有等待选择的法宝");

    player.send("kai_baoxiang|");
    const auto [first, worn] = compared(player.until("kai_baoxiang"));
    EXPECT_EQ(worn, "");  // nothing worn yet
    EXPECT_EQ(player.next(), "get_baodi|29");
    player.until("wupin_jian");  // one 宝箱 spent
    // Opening again shows the same treasure and spends no chest.
    player.send("kai_baoxiang|");
    // The silence matters as much as the equal treasure: a real opening would be followed by
    // get_baodi and wupin_jian.
    EXPECT_EQ(compared(player.until("kai_baoxiang")).first, first);
    EXPECT_TRUE(player.silent());

    EXPECT_EQ(player.ask("zhuangbei"), "zhuangbei2");
    // The argument lists eight levels split by ']', one place for each trigram. Trigrams count
    // from 1 and places from 0, hence the minus one: trigram 3 is read at index 2.
    const auto levels = net::split_copy(player.until("get_fabao2")[1], ']');
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels[static_cast<std::size_t>(first.trigram - 1)], "1");
    EXPECT_EQ(player.next(), "xinxi|装备法宝成功");
    EXPECT_EQ(player.ask("zhuangbei"), "xinxi|没有等待选择的法宝");  // decided once
    // The request takes the slot counted from 0 as well, so slots run from 0 to 7 and the 8 asked
    // for at the end of the test is refused.
    EXPECT_EQ(player.ask("get_fabao_xq|" + std::to_string(first.trigram - 1)),
              "get_fabao_xq|" + treasure_text(first));

    // The second is discarded for gold; the third is the last chest.
    open_chest(player);
    EXPECT_EQ(player.ask("fangqi"), "zhuangbei2");
    EXPECT_EQ(player.until("jb_b")[1], "5020");  // 20 gold a level
    open_chest(player);
    EXPECT_EQ(player.ask("fangqi"), "zhuangbei2");
    player.until("jb_b");
    EXPECT_EQ(player.ask("kai_baoxiang|"), "xinxi|没有宝箱了");
    EXPECT_EQ(player.ask("get_fabao_xq|8"), "xinxi|请求的数据不对");
}

TEST_F(ChestsTest, ADiscardedTreasureCanBeWornFromTheBinOnceWithinHalfAnHour) {
    settings.random_seed = 5;
    start();
    constexpr std::int64_t start_time = 1'800'000'000;
    // The bin's half hour runs on the server's clock, so the test sets that clock by hand and
    // moves it forward instead of waiting.
    server->set_time(start_time);
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_fangqi"), "get_fangqi");
    EXPECT_EQ(player.ask("quhui_fabao|1"), "xinxi|这件法宝已经不能取回了");
    EXPECT_EQ(player.ask("quhui_fabao|x"), "xinxi|请求的数据不对");

    const Treasure first = open_chest(player).first;
    EXPECT_EQ(player.ask("fangqi"), "zhuangbei2");
    // This balance already includes the first discard's pay, so the sum checked later adds the
    // second pay and takes the first one off. With both at level 1 the balances run 5020, 5040
    // and, after taking back, 5020.
    const std::int64_t gold = std::stoll(player.until("jb_b")[1]);
    server->set_time(start_time + 600);
    const Treasure second = open_chest(player).first;
    EXPECT_EQ(player.ask("fangqi"), "zhuangbei2");
    player.until("jb_b");

    // The newest first, with the whole minutes each stays.
    const ReplyFields bin = fields_of(player.ask("get_fangqi"));
    ASSERT_EQ(bin.size(), 3u);
    const auto newest = net::split_copy(bin[1], '^');
    const auto oldest = net::split_copy(bin[2], '^');
    // An entry splits at '^' into its number, the minutes left and the treasure. The treasure's
    // own text contains a '^' too, which makes four parts, and the last two are joined again
    // before parsing.
    ASSERT_EQ(oldest.size(), 4u);
    // At 600 seconds the second discard has its full 1800 seconds left, 30 minutes, and the first
    // has 1200, 20 minutes.
    EXPECT_EQ(newest[1], "30");
    EXPECT_EQ(oldest[1], "20");
    EXPECT_EQ(parse_treasure(oldest[2] + "^" + oldest[3]), first);

    // Taken back: worn in its slot for the gold its discard paid, and gone from the bin.
    player.send("quhui_fabao|" + oldest[0]);
    EXPECT_EQ(std::stoll(player.until("jb_b")[1]), gold + 20 * second.level - 20 * first.level);
    const auto& told = player.skipped();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0], "xinxi|取回法宝成功");
    EXPECT_EQ(net::split_copy(fields_of(told[1])[1], ']')[static_cast<std::size_t>(first.trigram - 1)],
              std::to_string(first.level));
    EXPECT_EQ(told[2], "get_fangqi|" + bin[1]);
    EXPECT_EQ(player.ask("quhui_fabao|" + oldest[0]), "xinxi|这件法宝已经不能取回了");
    EXPECT_EQ(player.ask("get_fabao_xq|" + std::to_string(first.trigram - 1)), "get_fabao_xq|" + treasure_text(first));

    // Half an hour after its discard the other is gone for good.
    server->set_time(start_time + 600 + 1801);
    EXPECT_EQ(player.ask("get_fangqi"), "get_fangqi");
    EXPECT_EQ(player.ask("quhui_fabao|" + newest[0]), "xinxi|这件法宝已经不能取回了");
}

TEST_F(ChestsTest, AfterALongRunOfLowQualitiesOneHighQualityIsSure) {
    // With all 1000 per mille on the first quality an ordinary draw cannot give anything higher,
    // so a high quality can come from the guarantee alone.
    start_with("chest.json", [](nlohmann::json& chest) {
        chest["quality_per_mille"]["first_level"] = {1000, 0, 0, 0, 0, 0, 0, 0};
        chest["guarantee"] = {{"after_openings", 3}, {"lowest_quality", 6}};
    });
    TestPlayer player(server->port(), "甲");
    EXPECT_EQ(player.ask("get_baoxiang"), "get_baoxiang|1000]0]0]0]0]0]0]0|0]0]0]0]0]0]0]1000");
    EXPECT_EQ(player.ask("get_baodi"), "get_baodi|3");
    std::vector<int> qualities;
    for (int opening = 0; opening < 3; ++opening) {
        // The treasure is discarded before the next pass, since a waiting one would be shown again
        // instead of a new chest being opened. The three starting chests just cover the three
        // openings.
        qualities.push_back(open_chest(player).first.quality);
        EXPECT_EQ(player.ask("fangqi"), "zhuangbei2");
        player.until("jb_b");
    }
    EXPECT_EQ(qualities, (std::vector<int>{1, 1, 8}));
    EXPECT_EQ(player.ask("get_baodi"), "get_baodi|3");  // the count starts again
}

TEST_F(ChestsTest, RecycleSwitchesAreStoredAndComeBackAtSignIn) {
    start();
    {
        TestPlayer player(server->port(), "甲");
        EXPECT_EQ(player.ask("get_huishou"), "get_huishou|0|0|0");
        EXPECT_EQ(player.ask("zidong_huishou|1|True"), "zidong_huishou");
        EXPECT_EQ(player.ask("zidong_huishou|2|True"), "zidong_huishou");
        EXPECT_EQ(player.ask("zidong_huishou|2|False"), "zidong_huishou");
        for (const char* bad : {"zidong_huishou|3|True", "zidong_huishou|1|true", "zidong_huishou|x|False"}) {
            SCOPED_TRACE(bad);
            EXPECT_EQ(player.ask(bad), "xinxi|请求的数据不对");
        }
    }
    TestPlayer again(server->port(), "甲", TestPlayer::Account::existing);
    const auto& replies = again.sign_in_replies();
    EXPECT_NE(std::find(replies.begin(), replies.end(), "get_huishou|0|1|0"), replies.end());
}

/// The server's game without a network: the features installed, battles announced by hand.
class ChestFillTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and that order matters: settings needs the
    // folder, services needs settings and log, and the player needs the features installed,
    // because its registration runs the on_register steps.
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    std::ostringstream log_text;
    ServerLog log{log_text};
    Services services{settings, log, [] { return std::int64_t{1'700'000'000}; }};
    CommandTable commands = [this] {
        CommandTable table;
        install_features(table, services);
        return table;
    }();
    PlayerId player = [this] {
        Transaction transaction(services.db);
        const PlayerId id = *services.accounts.create("甲", "hash", "甲", 1, 0);
        services.on_register.run(services, id);
        transaction.commit();
        return id;
    }();

    void win_battles(int count) {
        for (int i = 0; i < count; ++i) services.events.publish({player, EventKind::battle_won, 1, 0, "hunting"});
    }
};

TEST_F(ChestFillTest, WonBattlesFillTheChestAndEveryFifthChestRaisesItsLevel) {
    const auto& rules = services.content.chest;
    const std::int64_t chests_before = services.items.held(player, rules.chest_kind);
    // One win short of the need must give nothing; the single win after it gives the chest and
    // sets progress back to 0.
    win_battles(rules.progress_needed(1) - 1);
    EXPECT_EQ(services.items.held(player, rules.chest_kind), chests_before);
    win_battles(1);
    EXPECT_EQ(services.items.held(player, rules.chest_kind), chests_before + 1);
    EXPECT_EQ(services.chests.chest(player).progress, 0);

    // Counting starts at 1 because one chest is already won: with five chests a level the loop
    // wins four more. The need is read again on every pass from the level held then.
    for (int chest = 1; chest < rules.chests_per_level; ++chest)
        win_battles(rules.progress_needed(services.chests.chest(player).level));
    EXPECT_EQ(services.chests.chest(player).level, 2);
    EXPECT_EQ(services.items.held(player, rules.chest_kind), chests_before + rules.chests_per_level);
}

TEST_F(ChestFillTest, APieceWonIsRecycledOnlyWhileItsQualitysSwitchIsOn) {
    services.chests.set_recycle(player, {false, true, false});  // green only
    const auto pieces = services.equipment.count(player);
    const std::int64_t gold = services.wallets.gold(player);
    Piece green;
    green.level = 10;
    green.quality = 1;
    Piece white = green;
    white.quality = 0;
    {
        Ledger ledger(services);
        // grant_drop returns false when the piece is recycled for gold and true when it is kept.
        EXPECT_FALSE(ledger.grant_drop(player, green));
        EXPECT_TRUE(ledger.grant_drop(player, white));
        EXPECT_TRUE(ledger.grant_piece(player, green));  // a piece not won in battle is never recycled
        ledger.commit();
    }
    // Two of the three pieces stay, the white drop and the granted green, and the gold grows by
    // one selling price, that of the recycled green drop.
    EXPECT_EQ(services.equipment.count(player), pieces + 2);
    EXPECT_EQ(services.wallets.gold(player), gold + services.content.equipment.sell_price(10, 1, 0));
}

TEST(TreasureText, ReadsBackWhatItWritesAndNothingElse) {
    // Only speed and defence are set. They are written first and last of the five stats, with 0
    // for the three between, and the list {0, 63} follows the '^'.
    Treasure t{3, 2, 15, {}, {0, 63}};
    t.stats[Stat::speed] = 4;
    t.stats[Stat::defence] = 9;
    EXPECT_EQ(treasure_text(t), "3[2[15[4[0[0[0[9^0[63");
    EXPECT_EQ(parse_treasure(treasure_text(t)), t);
    // In turn: an empty text, no '^', 9 as first number, four stats instead of five, 64 in the
    // list where 63 is accepted, six list entries, and 0 as second number.
    for (const char* bad : {"", "3[2[15[4[0[0[0[9", "9[2[15[4[0[0[0[9^", "3[2[15[4[0[0[0^", "3[2[15[4[0[0[0[9^64",
                            "3[2[15[4[0[0[0[9^1[2[3[4[5[6", "3[0[15[4[0[0[0[9^"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parse_treasure(bad));
    }
}

}  // namespace
}  // namespace pq::server::testing
