// Two servers on one PostgreSQL database are one world to their players: the newer
// sign-in wins across them, chat and a sale's notice cross, and two buyers on different
// servers racing for one offer leave one winner and every coin accounted for.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "http_get.hpp"
#include "line_client.hpp"
#include "server/storage/database.hpp"
#include "server/storage/session_pair_store.hpp"
#include "support/running_server.hpp"
#include "support/test_database.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

using namespace std::chrono_literals;

class ClusterTest : public ServerTest {
protected:
    void SetUp() override {
        if (!test_postgres()) GTEST_SKIP() << "servers share a world on PostgreSQL only";
        settings.status_port = 0;
        start();
        // The second carries its sockets on loops of its own: what the relay brings it
        // reaches them from the game's loop.
        settings.event_loops = 3;
        other.emplace(settings);
    }

    std::optional<RunningServer> other;  ///< the second server of the world, on several loops
};

/// The status port's metrics page of `server`.
std::string status_page(const RunningServer& server) { return http_get(server.status_port().value_or(0), "/metrics"); }

TEST_F(ClusterTest, ANewerSignInOnOneServerSignsOutTheOlderOnTheOther) {
    TestPlayer first(server->port(), "甲");
    first.send("bat_start");
    first.until("ss_a");
    EXPECT_TRUE(status_page(*server).find("\npanelquest_idle_battles 1\n") != std::string::npos);
    TestPlayer second(other->port(), "甲", TestPlayer::Account::existing);
    // The older connection is told why, once the news crosses, and closed.
    EXPECT_EQ(first.until("xinxi"), (ReplyFields{"xinxi", "账号已在别处登录,请重新登录"}));
    EXPECT_TRUE(first.line().closed_within());
    EXPECT_EQ(second.ask("youjian_get|"), "youjian_get");
    // The first server has let go: its idle battles for the player stopped, so they are
    // not fought and paid twice.
    EXPECT_TRUE(status_page(*server).find("\npanelquest_idle_battles 0\n") != std::string::npos);
    EXPECT_TRUE(status_page(*server).find("\npanelquest_signed_in_players 0\n") != std::string::npos);

    // And back: the newest sign-in is the one that works, wherever it is.
    TestPlayer third(server->port(), "甲", TestPlayer::Account::existing);
    EXPECT_EQ(second.until("xinxi"), (ReplyFields{"xinxi", "账号已在别处登录,请重新登录"}));
    EXPECT_TRUE(second.line().closed_within());
    EXPECT_EQ(third.ask("youjian_get|"), "youjian_get");
}

// The takeover notice is lost while the relays are away; once back, the servers still
// agree that the newest sign-in wins.
TEST_F(ClusterTest, ASignInWhileTheRelaysAreAwayStillSignsOutTheOlderOnce) {
    TestPlayer first(server->port(), "甲");
    Database operator_db(settings.db, {});
    Statement relays = operator_db.prepare(
        "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'panelquest relay ' || current_schema()");
    Statement terminate = operator_db.prepare(
        "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity"
        " WHERE application_name = 'panelquest relay ' || current_schema()");
    ASSERT_EQ(terminate.first_integer(), 2);
    for (int i = 0; i < 100 && relays.first_integer().value_or(1) > 0; ++i) std::this_thread::sleep_for(10ms);

    TestPlayer second(other->port(), "甲", TestPlayer::Account::existing);
    std::string answer;
    for (int attempt = 0; attempt < 100 && answer != "xinxi|账号已在别处登录,请重新登录"; ++attempt) {
        std::this_thread::sleep_for(50ms);
        answer = first.ask("youjian_get|");
    }
    EXPECT_EQ(answer, "xinxi|账号已在别处登录,请重新登录");
    EXPECT_EQ(second.ask("youjian_get|"), "youjian_get");
    EXPECT_EQ(relays.first_integer(), 2) << "both relays are back";
}

TEST_F(ClusterTest, AReconnectThroughTheOtherServerKeepsThePairUntilItExpires) {
    constexpr std::int64_t start = 1'700'000'000;
    server->set_time(start);
    other->set_time(start);
    std::string pair;
    {
        TestPlayer first(server->port(), "甲");
        pair = first.sjs() + "|" + first.szzz();
    }
    // A client's first request after login2 carries the pair it holds; no new pair came.
    const auto reconnect = [&](const RunningServer& to, std::string_view password = "pw") {
        LineClient line(to.port());
        line.send("login2|甲|" + std::string(password) + "|1.3");
        line.send("get_ggt|" + pair);
        return line.next().value_or("(none)");
    };
    EXPECT_EQ(reconnect(*other, "wrong"), "xinxi|账号或密码错误");
    EXPECT_EQ(reconnect(*other), "get_ggt|10|-1");
    // And back again, each server taking it over from the other.
    EXPECT_EQ(reconnect(*server), "get_ggt|10|-1");

    // Once the pair has been left longer than the keep, a reconnect anywhere gets a new one.
    {
        Database db(settings.db, {});
        SessionPairStore pairs(db);
        for (int attempt = 0; attempt < 100 && !pairs.find(1).value_or(SessionPairStore::Held{}).left_at; ++attempt) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_TRUE(pairs.find(1).value_or(SessionPairStore::Held{}).left_at) << "the close was never marked";
    }
    const std::int64_t later = start + settings.session_pair_keep_ms / 1000 + 1;
    server->set_time(later);
    other->set_time(later);
    EXPECT_TRUE(reconnect(*other).starts_with("login|"));
}

TEST_F(ClusterTest, ChatAndABroadcastReachThePlayersOfBothServers) {
    TestPlayer here(server->port(), "甲");
    TestPlayer there(other->port(), "乙");
    EXPECT_EQ(here.ask("fasonglt|你好"), "chat|甲|0|你好|-1");
    EXPECT_EQ(there.until("chat"), (ReplyFields{"chat", "甲", "0", "你好", "-1"}));
    EXPECT_EQ(there.ask("fasonglb|大家好"), "jb_b|3000");
    EXPECT_EQ(here.until("chat"), (ReplyFields{"chat", "乙", "2", "大家好"}));
    EXPECT_TRUE(here.silent());  // once, not once per server
}

TEST_F(ClusterTest, ASaleOnOneServerPaysAndTellsTheSellerOnTheOther) {
    TestPlayer seller(server->port(), "甲");
    TestPlayer buyer(other->port(), "乙");
    EXPECT_EQ(seller.ask("shangjia|4|1000"), "shangjia");
    seller.next();
    EXPECT_EQ(buyer.ask("goumai_wq|4|2"), "goumai_wq");
    EXPECT_EQ(seller.until("xinxi")[1], "收到一封邮件:装备售出:Lv1 爆裂战戒 +0,获得950金币(手续费50)");
    EXPECT_EQ(seller.until("jb_b")[1], "5950");
}

TEST_F(ClusterTest, BuyersOnTwoServersRacingForOneOfferLeaveOneWinner) {
    TestPlayer seller(server->port(), "甲");
    TestPlayer here(server->port(), "乙");
    TestPlayer there(other->port(), "丙");
    EXPECT_EQ(seller.ask("shangjia|4|1000"), "shangjia");
    seller.next();
    here.send("goumai_wq|4|2");
    there.send("goumai_wq|4|2");
    const std::string a = here.next();
    const std::string b = there.next();
    const bool here_won = a == "goumai_wq";
    EXPECT_NE(here_won, b == "goumai_wq") << a << " / " << b;
    EXPECT_EQ(here_won ? b : a, "xinxi|这件装备已经被买走或下架了");
    // Every coin accounted for: the seller has 5000 + 950, the winner 5000 - 1000, the
    // loser their 5000, and the fee of 50 left the game.
    EXPECT_EQ(seller.until("jb_b")[1], "5950");
    EXPECT_EQ(seller.ask("get_paihang|1"), std::string("get_paihang|甲]1   金币:5950|") + (here_won ? "丙" : "乙") +
                                               "]1   金币:5000|" + (here_won ? "乙" : "丙") + "]1   金币:4000");
}

}  // namespace
}  // namespace pq::server::testing
