// The ledger on a real database: what it writes, what it tells, and that a change it does
// not commit leaves nothing behind and tells nobody.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "server/command_table.hpp"
#include "server/features/features.hpp"
#include "server/game/ledger.hpp"
#include "server/game/mail.hpp"
#include "server/services.hpp"
#include "support/running_server.hpp"

namespace pq::server {
namespace {

using pq::test::TempFolder;

/// A connection that keeps what it is sent.
class RecordingContext final : public Context {
public:
    // Starts with the given player already set, so a ledger or handler can be run for that player
    // without a sign-in.
    RecordingContext(Services& services, PlayerId player) : services_(services), player_(player) {}
    Services& services() override { return services_; }
    const std::string& peer() const override { return peer_; }
    const std::string& address() const override { return peer_; }
    ConnectionId connection() const override { return 1; }
    std::optional<PlayerId> player() const override { return player_; }
    void set_player(PlayerId player) override { player_ = player; }
    void send(const Reply& reply) override {
        // The last byte of the framed reply is its terminator; dropping it lets the tests compare
        // bare reply text.
        std::string line = reply.framed(1 << 20);
        line.pop_back();
        sent.push_back(line);
    }
    // Runs both steps at once on the calling thread, so a test sees their effects as soon as the
    // call returns.
    void defer(std::function<void()> work, std::function<void(Context&)> then) override {
        work();
        then(*this);
    }

    std::vector<std::string> sent;

private:
    Services& services_;
    std::string peer_ = "test";
    PlayerId player_;
};

// Members are initialised in the order they are declared, and the later ones need the earlier:
// settings uses folder, services uses settings and log, player writes through services, and
// context takes both. Moving one up would use an object before it exists. The clock stands still
// at 1'700'000'000 and the random seed is fixed, so runs repeat.
class LedgerTest : public ::testing::Test {
protected:
    TempFolder folder;
    ServerSettings settings = [this] {
        ServerSettings s = testing::test_settings(folder.path());
        s.random_seed = 7;
        return s;
    }();
    std::ostringstream log_text;
    ServerLog log{log_text};
    Services services{settings, log, [] { return std::int64_t{1'700'000'000}; }};
    // Creates the account straight through the stores instead of a register request. It starts at
    // level 1 with no gold and no items, which is why the balances and stack ids expected below
    // count from zero.
    PlayerId player = [this] {
        Transaction transaction(services.db);
        const PlayerId id = *services.accounts.create("甲", "hash", "甲", 1, 0);
        services.on_register.run(services, id);  // nothing is installed: an empty account
        transaction.commit();
        return id;
    }();
    RecordingContext context{services, player};
};

// Two gold changes end in one pair of balance lines with the final 300 - 100 = 200. The bound
// grants 5 and 2 share stack 1 with 7, while the 3 unbound ones get stack 2. The reply comes first
// although it was given last.
TEST_F(LedgerTest, TellsEachChangeOnceAfterTheCommit) {
    {
        Ledger ledger(context);
        ledger.grant_gold(player, 300);
        // The payment is checked against the 300 granted just above, not yet committed; a refusal
        // takes nothing, so the 100 can still be paid.
        EXPECT_FALSE(ledger.pay_gold(player, 301));
        EXPECT_TRUE(ledger.pay_gold(player, 100));
        ledger.grant_items(player, 7, 5, true);
        ledger.grant_items(player, 7, 3, false);
        ledger.grant_items(player, 7, 2, true);
        ledger.reply(Reply("done"));
        EXPECT_TRUE(context.sent.empty());  // nothing before the commit
        ledger.commit();
    }
    EXPECT_EQ(context.sent, (std::vector<std::string>{"done", "jb_b|200", "jb|200", "wupin_add|1[7[7[1[0[0", "wupin_add|2[7[3[0[0[0"}));
    context.sent.clear();

    {
        Ledger ledger(context);
        // The stacks hold 7 + 3 = 10, so 11 is refused whole and both stacks stay as they were for
        // the next call.
        EXPECT_FALSE(ledger.spend_items(player, 7, 11));
        EXPECT_TRUE(ledger.spend_items(player, 7, 8));  // the seven bound ones first
        ledger.commit();
    }
    // Each line gives the kind, whether the stack is bound, and what is left: the bound seven go
    // to 0, then one of the three unbound goes, leaving 2.
    EXPECT_EQ(context.sent, (std::vector<std::string>{"wupin_jian|7|1|0", "wupin_jian|7|0|2"}));
}

TEST_F(LedgerTest, AChangeThatIsNotCommittedLeavesNothingAndTellsNobody) {
    try {
        Ledger ledger(context);
        ledger.grant_gold(player, 500);
        ledger.grant_items(player, 3, 1, false);
        ledger.grant_experience(player, 1000);
        ledger.reply(Reply("never"));
        // Unwinding destroys the ledger without a commit, which must undo the gold, the items and
        // the experience together and drop the queued reply.
        throw std::runtime_error("the command failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(context.sent.empty());
    EXPECT_EQ(services.wallets.gold(player), 0);
    EXPECT_TRUE(services.items.stacks(player).empty());
    EXPECT_EQ(services.accounts.find(player)->level, 1);
}

// Quests and achievements count from events; a crash between a change and its count
// must not keep one without the other.
TEST_F(LedgerTest, WhatAnEventTriggersCommitsWithTheChangeOrNotAtAll) {
    // The subscriber below holds this by reference, so setting it later makes the same subscriber
    // throw in the second half.
    bool fail_counting = false;
    services.events.subscribe([&](const GameEvent& event) {
        if (event.kind != EventKind::gold_gained) return;
        // This ledger is opened while the outer one is committing and is built on services, not on
        // the context. Its item therefore appears in the store but not among the lines the player
        // is sent.
        Ledger counting(services);
        counting.grant_items(event.player, 9, 1, true);
        if (fail_counting) throw std::runtime_error("the process died while counting");
        counting.commit();
    });

    {
        Ledger ledger(context);
        ledger.grant_gold(player, 300);
        ledger.reply(Reply("done"));
        ledger.commit();
    }
    EXPECT_EQ(services.items.held(player, 9), 1);
    EXPECT_EQ(context.sent, (std::vector<std::string>{"done", "jb_b|300", "jb|300"}));
    context.sent.clear();

    fail_counting = true;
    // The exception from the subscriber has to come out of commit itself; reaching the line after
    // it means the change was kept alone.
    try {
        Ledger ledger(context);
        ledger.grant_gold(player, 500);
        ledger.reply(Reply("never"));
        ledger.commit();
        ADD_FAILURE() << "the change committed without its count";
    } catch (const std::runtime_error&) {
    }
    // Both values are still those of the first half: neither the 500 gold nor a second counted
    // item remains, though the inner grant had already run.
    EXPECT_EQ(services.wallets.gold(player), 300);
    EXPECT_EQ(services.items.held(player, 9), 1);
    EXPECT_TRUE(context.sent.empty());
}

// Of the 130 granted, 60 lead to level 2, 60 more to level 3, and 10 stay towards the next 60. The
// player is told only the level reached, not the one passed on the way.
TEST_F(LedgerTest, ExperienceRaisesTheLevelAsOftenAsItFills) {
    Ledger ledger(context);
    // The first levels take 60 each: round(0.00124 × L^5.3) + 60.
    ledger.grant_experience(player, 60 + 60 + 10);
    ledger.commit();
    EXPECT_EQ(services.accounts.find(player)->level, 3);
    EXPECT_EQ(context.sent, (std::vector<std::string>{"now_jy|3|60|10", "jy|10/60", "level|3"}));
}

TEST_F(LedgerTest, WhatDoesNotFitIsTurnedIntoGoldAndSaid) {
    const auto& rules = services.content.equipment;
    {
        // Filling goes through the stores rather than a ledger, so it queues no lines and the
        // expected messages hold only those of the two refused grants.
        Transaction fill(services.db);
        for (int i = 0; i < rules.bag_capacity; ++i) services.equipment.add(player, Piece{});
        for (int i = 0; i < services.content.heroes.roster_cap; ++i) services.heroes.add(player, 0, 0, 0);
        fill.commit();
    }
    Ledger ledger(context);
    Piece red;
    red.level = 1;
    red.quality = 4;
    EXPECT_FALSE(ledger.grant_piece(player, red));
    EXPECT_FALSE(ledger.grant_hero(player, 3, 0));
    ledger.commit();
    EXPECT_EQ(services.equipment.count(player), rules.bag_capacity);
    // The piece brings 240 and the hero 200; both sales are named separately, but the balance is
    // told once, as 440.
    EXPECT_EQ(services.wallets.gold(player), 240 + 200);
    EXPECT_EQ(context.sent, (std::vector<std::string>{"xinxi|背包已满,爆裂武器已自动出售,获得240金币",
                                                      "xinxi|角色已满,新角色换成了200金币", "jb_b|440",
                                                      "jb|440"}));
}

TEST_F(LedgerTest, AFullBagSellsItsFreePieceWorthLeastToKeepADropWorthMore) {
    const auto& rules = services.content.equipment;
    const auto piece = [](int quality, int level, int worn = 0, bool locked = false) {
        Piece p;
        p.quality = quality;
        p.level = level;
        p.worn = worn;
        p.locked = locked;
        return p;
    };
    // Kept so that the end of the test can check that this very piece was sold, not merely some
    // white one.
    PieceId cheapest_white = 0;
    {
        Transaction fill(services.db);
        services.equipment.add(player, piece(0, 1, 1));        // worn: never sold for room
        services.equipment.add(player, piece(0, 1, 0, true));  // locked: neither
        cheapest_white = services.equipment.add(player, piece(0, 5));
        services.equipment.add(player, piece(0, 9));
        while (services.equipment.count(player) < rules.bag_capacity) services.equipment.add(player, piece(2, 10));
        fill.commit();
    }
    const struct {
        int quality;
        int level;
        bool kept;
        const char* why;
    } drops[] = {
        {0, 20, true, "a white of a higher level takes the cheapest free white's place"},
        {4, 10, true, "a red one the next white's"},
        {1, 10, true, "a green one the higher white's: quality comes first"},
        {1, 10, false, "nothing free is worth less than a second green: it is sold, as before"},
    };
    // The rows depend on their order, since the bag carries over. The free whites start at levels
    // 5 and 9; the level 20 white replaces 5, the red replaces 9, and the first green replaces 20
    // despite its lower level. The second green then meets an equal green as the cheapest free
    // piece, and equal is not worth less.
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.why);
        context.sent.clear();
        Ledger ledger(context);
        const auto kept = ledger.grant_drop(player, piece(drop.quality, drop.level));
        ledger.commit();
        EXPECT_EQ(kept.has_value(), drop.kept);
        EXPECT_EQ(services.equipment.count(player), rules.bag_capacity);
        // The prefix names a white piece, so it matches only when a white made room; in the last
        // row the drop itself is sold and no such line appears.
        const bool told = std::any_of(context.sent.begin(), context.sent.end(), [](const std::string& line) {
            return line.starts_with("xinxi|背包已满,已出售白色");
        });
        EXPECT_EQ(told, drop.kept) << "the player is told which piece made room";
    }
    EXPECT_FALSE(services.equipment.find(player, cheapest_white));
    const auto pieces = services.equipment.pieces(player);
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.quality == 0; }), 2)
        << "the worn and the locked white stay";
}

TEST_F(LedgerTest, AMailsGoodsAreGivenOnceWhenClaimed) {
    {
        Ledger ledger(context);
        send_mail(ledger, player, "活动奖励", {.gold = 300, .item_kind = 7, .item_count = 2, .items_bound = true});
        // The refused mail leaves the ledger usable: the commit below still delivers the first
        // mail, and only that one is announced.
        EXPECT_THROW(send_mail(ledger, player, "a^b"), std::logic_error);  // would tear the mailbox row
        ledger.commit();
    }
    EXPECT_EQ(context.sent, (std::vector<std::string>{"xinxi|收到一封邮件:活动奖励"}));
    context.sent.clear();

    CommandTable commands;
    // The features are installed only now, after the fixture has created the account, so the
    // account still has no starting gold and the claim brings the balance to exactly 300.
    install_features(commands, services);
    const std::string_view id[] = {"1"};
    // Calls the handler directly, without a connection or a session pair; the id is that of the
    // first mail in this new database.
    const auto claim = [&] { commands.find("lingqu_youjian")->handler(context, Request{id, player}); };
    claim();
    EXPECT_EQ(context.sent, (std::vector<std::string>{"lingqu_youjian", "youjian_get", "jb_b|300", "jb|300",
                                                      "wupin_add|1[7[2[1[0[0"}));
    context.sent.clear();
    claim();
    EXPECT_EQ(context.sent, (std::vector<std::string>{"xinxi|没有这封邮件,可能已经领取过了"}));
    EXPECT_EQ(services.wallets.gold(player), 300);
}

}  // namespace
}  // namespace pq::server
