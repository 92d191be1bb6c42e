// What the servers of one world tell each other: the notification text and its reading,
// and two relays on one database handing pushes across, a long one included.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "server/cluster/relay.hpp"
#include "server/cluster/relay_message.hpp"
#include "support/temp_folder.hpp"
#include "support/test_database.hpp"

namespace pq::server {
namespace {

using RelayKind = RelayMessage::Kind;

TEST(RelayMessage, ReadsBackWhatItWritesAndNothingElse) {
    const RelayMessage sent[] = {
        {RelayKind::deliver, "ab12", 7, "jb_b|5950"},
        {RelayKind::everyone, "ab12", 0, "chat|甲|0|a|b|-1"},
        {RelayKind::signed_in, "ab12", 42, ""},
        {RelayKind::kick, "ab12", 9, "xinxi|你已被管理员请出游戏:挂机"},
        {RelayKind::ask, "ab12", 0, "5f3a"},
        {RelayKind::answer, "ab12", 0, "5f3a\t127.0.0.1:10005\t1,2"},
    };
    for (const RelayMessage& message : sent) {
        const auto read = RelayMessage::decode(message.encoded());
        ASSERT_TRUE(read) << message.encoded();
        EXPECT_EQ(read->kind, message.kind);
        EXPECT_EQ(read->node, message.node);
        EXPECT_EQ(read->player, message.player);
        EXPECT_EQ(read->line, message.line);
    }
    for (const char* foreign : {"", "d", "x|n|1|l", "d|n|0|line", "d|n|-3|line", "d|n|7x|line", "d|n|7|", "s|n|",
                                "s|n|abc", "a|n", "k|n|0|line", "k|n|7|", "q|n|", "r|n"})
        EXPECT_FALSE(RelayMessage::decode(foreign)) << foreign;
}

class RelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::test_postgres()) GTEST_SKIP() << "the relay runs on PostgreSQL only";
        url = testing::test_database(folder.path());
        Database db(url, {});
        db.migrate(Relay::schema());
    }

    /// Runs the event loop until `done` holds or five seconds pass.
    bool run_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            io.restart();
            io.run_for(std::chrono::milliseconds(20));
        }
        return done();
    }

    Relay::Handlers recording(std::vector<std::pair<PlayerId, std::string>>& into) {
        return {
            .deliver = [&into](PlayerId player, const Reply& reply) { into.emplace_back(player, reply.framed(1 << 20)); },
            .deliver_to_all = [&into](const Reply& reply) { into.emplace_back(0, reply.framed(1 << 20)); },
            .signed_in_elsewhere = [&into](PlayerId player) { into.emplace_back(player, "signed in elsewhere"); },
        };
    }

    test::TempFolder folder;
    std::string url;
    asio::io_context io;
    std::ostringstream log_text;
    ServerLog log{log_text};
};

TEST_F(RelayTest, HandsPushesLongOnesIncludedToTheOtherServerOnly) {
    std::vector<std::pair<PlayerId, std::string>> at_one, at_two;
    Relay one(io, url, 1 << 20, log, recording(at_one));
    Relay two(io, url, 1 << 20, log, recording(at_two));

    const std::string long_text(20'000, 'x');  // past what one notification carries
    one.deliver(7, Reply("jb_b").field(5950));
    one.deliver(8, Reply("youjian_get").field(long_text));
    one.deliver_to_all(Reply("chat").field("甲").field(0).field("你好"));
    one.signed_in(9);
    ASSERT_TRUE(run_until([&] { return at_two.size() == 4; })) << at_two.size() << log_text.str();
    EXPECT_EQ(at_two[0], (std::pair<PlayerId, std::string>{7, "jb_b|5950;"}));
    EXPECT_EQ(at_two[1], (std::pair<PlayerId, std::string>{8, "youjian_get|" + long_text + ";"}));
    EXPECT_EQ(at_two[2], (std::pair<PlayerId, std::string>{0, "chat|甲|0|你好;"}));
    EXPECT_EQ(at_two[3], (std::pair<PlayerId, std::string>{9, "signed in elsewhere"}));
    EXPECT_TRUE(at_one.empty());  // its own echoes are not handed back
}

TEST_F(RelayTest, OfTwoSignInsOfOnePlayerTheLaterOneWinsOnBothServers) {
    std::vector<std::pair<PlayerId, std::string>> at_one, at_two;
    Relay one(io, url, 1 << 20, log, recording(at_one));
    Relay two(io, url, 1 << 20, log, recording(at_two));
    // Both sign the player in before either hears the other: the channel's order decides.
    one.signed_in(5);
    two.signed_in(5);
    run_until([&] { return at_one.size() + at_two.size() >= 1; });
    io.restart();
    io.run_for(std::chrono::milliseconds(200));
    EXPECT_EQ(at_one, (std::vector<std::pair<PlayerId, std::string>>{{5, "signed in elsewhere"}}));
    EXPECT_TRUE(at_two.empty());
}

// Sign-ins made while one relay was away are told when it is back: the newer one wins
// whichever side was away, and the older one lets go.
TEST_F(RelayTest, ASignInMadeWhileTheRelayWasAwayWinsOnlyIfItIsTheNewer) {
    std::vector<std::pair<PlayerId, std::string>> at_one, at_two;
    Relay::Handlers one_handlers = recording(at_one);
    Relay::Handlers two_handlers = recording(at_two);
    one_handlers.held = two_handlers.held = [] { return std::vector<PlayerId>{5, 6}; };
    Relay one(io, url, 1 << 20, log, std::move(one_handlers));
    Relay two(io, url, 1 << 20, log, std::move(two_handlers));

    Database operator_db(url, {});
    Statement drop_first = operator_db.prepare(
        "SELECT count(pg_terminate_backend(pid)) FROM (SELECT pid FROM pg_stat_activity"
        " WHERE application_name = 'panelquest relay ' || current_schema() ORDER BY backend_start LIMIT 1) AS first");
    ASSERT_EQ(drop_first.first_integer(), 1);
    ASSERT_TRUE(run_until([&] { return log_text.str().find("relay lost") != std::string::npos; }));

    const auto a_moment = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    one.signed_in(5);  // while away: older than the next
    a_moment();
    two.signed_in(5);
    a_moment();
    two.signed_in(6);
    a_moment();
    one.signed_in(6);  // while away: newer than the last
    ASSERT_TRUE(run_until([&] { return at_one.size() + at_two.size() >= 2; })) << log_text.str();
    io.restart();
    io.run_for(std::chrono::milliseconds(200));
    EXPECT_EQ(at_one, (std::vector<std::pair<PlayerId, std::string>>{{5, "signed in elsewhere"}}));
    EXPECT_EQ(at_two, (std::vector<std::pair<PlayerId, std::string>>{{6, "signed in elsewhere"}}));
}

/// Ends the relay connection of this test's world that connected first (or last), as a
/// database restart or a network fault would.
void cut_relay(const std::string& url, bool newest) {
    Database db(url, {});
    Statement cut = db.prepare(std::string("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                           " WHERE application_name = 'panelquest relay ' || current_schema()"
                                           " ORDER BY backend_start ") +
                               (newest ? "DESC" : "ASC") + " LIMIT 1");
    ASSERT_TRUE(cut.first_integer().has_value());
}

TEST_F(RelayTest, WhatIsSentWhileAConnectionIsDownArrivesOnceItIsBack) {
    for (const bool receiver_down : {true, false}) {
        SCOPED_TRACE(receiver_down ? "the receiver's connection down" : "the sender's connection down");
        std::vector<std::pair<PlayerId, std::string>> at_one, at_two;
        Relay one(io, url, 1 << 20, log, recording(at_one));
        Relay two(io, url, 1 << 20, log, recording(at_two));
        cut_relay(url, receiver_down);
        if (!receiver_down) {
            // The sender hears of the loss on its connection first. (Sending on it before
            // that fails too, and waits the same way, but the client library leaks its
            // error result then, which the leak checker would report.)
            ASSERT_TRUE(run_until([&] { return log_text.str().find("relay lost") != std::string::npos; }));
        }
        const std::string long_text(20'000, 'x');
        one.deliver(7, Reply("jb_b").field(5950));
        one.deliver(8, Reply("youjian_get").field(long_text));
        ASSERT_TRUE(run_until([&] { return at_two.size() >= 2; })) << log_text.str();
        io.restart();
        io.run_for(std::chrono::milliseconds(200));
        EXPECT_EQ(at_two, (std::vector<std::pair<PlayerId, std::string>>{{7, "jb_b|5950;"},
                                                                       {8, "youjian_get|" + long_text + ";"}}));
        EXPECT_TRUE(at_one.empty());
        log_text.str("");
    }
}

}  // namespace
}  // namespace pq::server
