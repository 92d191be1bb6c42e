// Many players trading at once on one server: twenty clients, each five hundred random
// listings, purchases and withdrawals, many aimed at the same fresh offers. Afterwards the
// gold plus the fees the market kept, the items held plus those offered, and the pieces
// all add up to what the accounts started with; no piece has two owners; every purchase
// a client was told of is in the sales record.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <barrier>
#include <deque>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "server/content/content.hpp"
#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

constexpr int client_count = 20;
constexpr int operations_each = 500;
constexpr int pieces_each = 8;
constexpr int stacks_each = 5;

/// Offers just made, which every client likes to buy: the source of the races.
class HotOffers {
public:
    struct Offer {
        int id = 0;
        int price = 0;
    };
    void add(Offer offer) {
        std::lock_guard lock(mutex_);
        offers_.push_back(offer);
        if (offers_.size() > 4) offers_.pop_front();
    }
    std::optional<Offer> newest(std::mt19937& random) {
        std::lock_guard lock(mutex_);
        if (offers_.empty()) return std::nullopt;
        // Mostly the newest, so several clients go for the same one.
        const std::size_t back = std::uniform_int_distribution<std::size_t>(0, 3)(random) == 0
                                     ? std::uniform_int_distribution<std::size_t>(0, offers_.size() - 1)(random)
                                     : 0;
        return offers_[offers_.size() - 1 - back];
    }

private:
    std::mutex mutex_;
    std::deque<Offer> offers_;
};

/// One client's view: what it holds, what it offers, what it was told it bought.
struct Trader {
    int index = 0;                      ///< its account is index + 1
    std::set<int> bag;                  ///< pieces it may list
    std::set<int> offered;              ///< its piece offers (sold or not, it cannot tell)
    int piece_purchases = 0;
    int item_purchases = 0;
    int refusals = 0;
};

bool is_push(const ReplyFields& reply) {
    // What other players' actions send at any time: chat lines, sale mail notices and the
    // balances and counts a sale changes.
    const std::string& type = reply[0];
    return type == "chat" || type == "jb_b" || type == "wupin_add2" || type == "wupin_jian2" || type == "wq_sl" ||
           (type == "xinxi" && reply.size() > 1 && reply[1].starts_with("收到一封邮件"));
}

/// Sends `request` and returns its answer: the first reply no one else could have caused.
ReplyFields answer_to(TestPlayer& player, const std::string& request) {
    player.send(request);
    player.send("get_ggt");  // its answer ends this request's replies
    player.until("get_ggt");
    for (const std::string& line : player.skipped()) {
        ReplyFields reply = fields_of(line);
        if (!is_push(reply)) return reply;
    }
    ADD_FAILURE() << "no answer to " << request;
    return {"(none)"};
}

void trade(std::uint16_t port, Trader& me, HotOffers& pieces, HotOffers& stacks, unsigned seed) {
    TestPlayer player(port, "t" + std::to_string(me.index), TestPlayer::Account::existing);
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int first_stack = me.index * stacks_each + 1;
    for (int step = 0; step < operations_each; ++step) {
        std::string request;
        std::string success;
        int piece = 0;
        switch (pick(0, 7)) {
            case 0:  // list a bag piece
                if (me.bag.empty()) continue;
                piece = *std::next(me.bag.begin(), pick(0, static_cast<int>(me.bag.size()) - 1));
                request = "shangjia|" + std::to_string(piece) + "|" + std::to_string(pick(1, 1500));
                success = "shangjia";
                break;
            case 1:  // list some tradable items (宝箱 or 建造石)
                request = "wp_shangjia|" + std::to_string(first_stack + pick(3, 4)) + "|" + std::to_string(pick(1, 40)) +
                          "|" + std::to_string(pick(1, 2));
                success = "wp_shangjia";
                break;
            case 2: case 3: {  // buy a fresh piece offer (or one's own, refused)
                const auto offer = pieces.newest(random);
                if (!offer) continue;
                piece = offer->id;
                request = "goumai_wq|" + std::to_string(piece) + "|2";
                success = "goumai_wq";
                break;
            }
            case 4: {  // buy part of a fresh item offer; on one's own it takes them back
                const auto offer = stacks.newest(random);
                if (!offer) continue;
                request = "goumai_wp|" + std::to_string(offer->id) + "|" + std::to_string(pick(1, 3)) + "|" +
                          std::to_string(offer->price);
                success = "goumai_wp";
                break;
            }
            case 5:  // withdraw one's piece offer, which may be sold already
                if (me.offered.empty()) continue;
                piece = *std::next(me.offered.begin(), pick(0, static_cast<int>(me.offered.size()) - 1));
                request = "goumai_wq|" + std::to_string(piece) + "|3";
                success = "xiajia_wq";
                break;
            case 6: {  // withdraw a fresh offer: refused unless it is one's own
                const auto offer = pieces.newest(random);
                if (!offer) continue;
                piece = offer->id;
                request = "goumai_wq|" + std::to_string(piece) + "|3";
                success = "xiajia_wq";
                break;
            }
            default:  // fruits
                request = "shangjia_guoshi|0|1|" + std::to_string(pick(1, 99));
                success = "xinxi";
        }
        const ReplyFields reply = answer_to(player, request);
        if (reply[0] != success) {
            ++me.refusals;
            EXPECT_EQ(reply[0], "xinxi") << request;
            if (reply.size() > 1) {
                EXPECT_FALSE(reply[1].starts_with("服务器出错")) << request;
            }
            continue;
        }
        if (request.starts_with("shangjia|")) {
            me.bag.erase(piece);
            me.offered.insert(piece);
            pieces.add({piece, 0});
        } else if (request.starts_with("wp_shangjia|")) {
            const ReplyFields parts = fields_of(request);
            stacks.add({std::stoi(parts[1]), std::stoi(parts[2])});
        } else if (success == "goumai_wq") {
            me.bag.insert(piece);
            ++me.piece_purchases;
        } else if (success == "xiajia_wq") {
            me.offered.erase(piece);
            me.bag.insert(piece);
        } else if (success == "goumai_wp") {
            ++me.item_purchases;
        }
    }
}

/// The first column of the first row of `sql`.
std::int64_t number(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    std::int64_t value = -1;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

TEST(MarketLoad, TwentyTradersRacingForOffersLoseAndMakeNothing) {
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    settings.chat_lines_per_window = 1'000'000;  // the announcements are not what is tested
    std::optional<RunningServer> server(std::in_place, settings);
    const Content content = load_content(settings.content_dir);

    std::vector<Trader> traders(client_count);
    for (int i = 0; i < client_count; ++i) {
        Trader& trader = traders[static_cast<std::size_t>(i)];
        trader.index = i;
        TestPlayer registering(server->port(), "t" + std::to_string(i));
        for (int piece = 4; piece <= pieces_each; ++piece) trader.bag.insert(i * pieces_each + piece);
    }

    HotOffers pieces, stacks;
    std::vector<std::thread> threads;
    for (Trader& trader : traders)
        threads.emplace_back([&, seed = 1000u + static_cast<unsigned>(trader.index)] {
            trade(server->port(), trader, pieces, stacks, seed);
        });
    for (std::thread& thread : threads) thread.join();
    server.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(settings.db.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gold: what the accounts started with, less what the market kept.
    EXPECT_EQ(number(db, "SELECT SUM(gold) FROM wallets") + number(db, "SELECT COALESCE(SUM(fee), 0) FROM market_sales"),
              client_count * content.starter.gold);
    // Items of every kind, held or offered; fruits, held or offered.
    for (const auto& stack : content.starter.items) {
        EXPECT_EQ(number(db, "SELECT SUM(count + listed) FROM items WHERE kind = " + std::to_string(stack.kind)),
                  client_count * stack.count)
            << "kind " << stack.kind;
    }
    EXPECT_EQ(number(db, "SELECT SUM(held) FROM fruits WHERE kind = 0") +
                  number(db, "SELECT COALESCE(SUM(count), 0) FROM fruit_offers WHERE kind = 0"),
              client_count * content.starter.fruits[0]);
    // Every piece still there, once; none on offer and worn at once.
    EXPECT_EQ(number(db, "SELECT COUNT(DISTINCT id) FROM equipment"), client_count * pieces_each);
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM equipment WHERE offer_price > 0 AND worn <> 0"), 0);

    // What each client was told matches the store: the pieces it holds are its own and in
    // its bag, no piece is held by two, and every purchase it was told of was recorded.
    std::set<int> held;
    int piece_purchases = 0, item_purchases = 0, refusals = 0;
    for (const Trader& trader : traders) {
        for (const int piece : trader.bag) {
            EXPECT_TRUE(held.insert(piece).second) << "piece " << piece << " held twice";
            EXPECT_EQ(number(db, "SELECT player_id FROM equipment WHERE offer_price = 0 AND id = " + std::to_string(piece)),
                      trader.index + 1)
                << "piece " << piece;
        }
        piece_purchases += trader.piece_purchases;
        item_purchases += trader.item_purchases;
        refusals += trader.refusals;
    }
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM market_sales WHERE goods = 0"), piece_purchases);
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM market_sales WHERE goods = 1"), item_purchases);
    EXPECT_GT(piece_purchases, 100);
    EXPECT_GT(item_purchases, 100);
    EXPECT_GT(refusals, 100);  // races were lost
    sqlite3_close(db);
}

TEST(MarketLoad, OfNineteenBuyersRacingForOnePieceExactlyOneGetsIt) {
    TempFolder folder;
    RunningServer server(test_settings(folder.path()));
    TestPlayer seller(server.port(), "卖家");
    std::vector<std::unique_ptr<TestPlayer>> buyers;
    for (int i = 0; i < 19; ++i) buyers.push_back(std::make_unique<TestPlayer>(server.port(), "买家" + std::to_string(i)));
    ASSERT_EQ(seller.ask("shangjia|4|700"), "shangjia");

    std::barrier start(19);
    std::atomic<int> bought{0}, refused{0};
    std::vector<std::thread> threads;
    for (auto& buyer : buyers)
        threads.emplace_back([&, &player = *buyer] {
            start.arrive_and_wait();
            const std::string reply = player.ask("goumai_wq|4|2");
            if (reply == "goumai_wq") ++bought;
            if (reply == "xinxi|这件装备已经被买走或下架了") ++refused;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(bought.load(), 1);
    EXPECT_EQ(refused.load(), 18);
    // Only the winner paid: the gold ranking shows eighteen untouched wallets.
    seller.send("get_paihang|1");
    const ReplyFields ranking = seller.until("get_paihang");
    int untouched = 0;
    for (const std::string& row : ranking) untouched += row.ends_with("金币:5000") ? 1 : 0;
    EXPECT_EQ(untouched, 18);
}

}  // namespace
}  // namespace pq::server::testing
