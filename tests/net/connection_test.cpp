/*
 * Drives ServerConnection against a real listening socket on the local machine. The fixture owns
 * the server, the reply queue, the region and the credentials; the connection fills the queue from
 * its receive thread and asks for region and credentials through callbacks. Tests therefore wait
 * with `eventually` or the server's wait functions before they look at results. They cover how
 * bytes become replies, what a send does on a closed connection, the queue's limit, stopping under
 * load, and retries counted in ticks.
 */
#include "net/connection.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "loopback_server.hpp"
#include "support/log_capture.hpp"

namespace pq::net {
namespace {

using testing::eventually;
using testing::LoopbackServer;

/// With the shipped server group every region goes to entry 14.
const std::string_view region_entry_port = ServerTable::duankou_str()[14];

// Gives every entry the same host, so whichever entry a region selects, the connection goes to the
// test's server.
ConnectionSettings every_entry_on(const std::string& host) {
    ServerTable::Hosts hosts;
    hosts.fill(host);
    ConnectionSettings settings;
    settings.servers.set_hosts(std::move(hosts));
    return settings;
}

// Empties the queue and returns the replies in the order taken; it does not wait, so the expected
// replies must have arrived before the call.
std::vector<std::string> drain(ReplyQueue& queue) {
    std::vector<std::string> lines;
    while (auto line = queue.take()) lines.push_back(std::move(*line));
    return lines;
}

// Member order matters: `connection` is declared last and so destroyed first, while the server,
// the queue and the values its callbacks read still exist.
struct ConnectionTest : ::testing::Test {
    explicit ConnectionTest(bool listening = true, QueueLimits limits = {})
        : server(region_entry_port, listening), message(limits) {}

    LoopbackServer server;
    ReplyQueue message;
    int xuanqu_int = 3;
    Credentials last_sign_in{"abc", "密码"};
    // The callbacks capture `this` and not copies, so a test can change the region or the password
    // and the next connect sees the new value.
    std::optional<ServerConnection> connection{std::in_place, every_entry_on(server.host()), message,
                                               [this] { return xuanqu_int; }, [this] { return last_sign_in; }};
};

struct FramingCase {
    const char* what;
    std::vector<std::string> chunks;
    std::vector<std::string> queued;
};

// GoogleTest finds this by argument type and prints the case's description in place of the
// struct's raw bytes.
void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.what; }

class Framing : public ConnectionTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(Framing, QueuesEveryCompleteReplyInArrivalOrder) {
    connection->ConnectToServer();
    for (const auto& chunk : GetParam().chunks) {
        server.write(chunk);
        // Give the receive thread time to take each chunk as a read of its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    server.close_client();
    // The close arrives after all the written bytes, so once the connection has noticed it, the
    // chunks have been read and the queue can be compared.
    ASSERT_TRUE(eventually([&] { return !connection->connected(); }));
    EXPECT_EQ(drain(message), GetParam().queued);
}

// Only a ";" completes a reply: "level|3" is dropped when the server closes, and ";;" queues no
// empty reply. In the last case the three UTF-8 bytes of 成 arrive as two and one, so the bytes
// must be joined before they are treated as text. Tests are named by index because the
// descriptions hold spaces and commas, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    OverLoopback, Framing,
    ::testing::Values(
        FramingCase{"two replies in one read", {"xinxi|a;level|30;"}, {"xinxi|a", "level|30"}},
        FramingCase{"adjacent terminators", {"xinxi|a;;level|30;"}, {"xinxi|a", "level|30"}},
        FramingCase{"a partial second reply, then the server closes", {"xinxi|a;level|3"}, {"xinxi|a"}},
        FramingCase{"a reply split across reads", {"get_pifu|1[", "皮肤[0|2;xinxi", "|b;"},
                    {"get_pifu|1[皮肤[0|2", "xinxi|b"}},
        FramingCase{"a character split across reads", {"xinxi|上架\xE6\x88", "\x90功;"}, {"xinxi|上架成功"}}),
    [](const ::testing::TestParamInfo<FramingCase>& param) { return "case" + std::to_string(param.index); });

// Region 3 must lead to entry 14. The observer and the server are both compared with the lines as
// passed in, without the terminator.
TEST_F(ConnectionTest, SendsEachLineWithItsTerminatorToTheRegionsEntry) {
    std::vector<std::string> observed;
    connection->set_sent_observer([&](std::string_view line) { observed.emplace_back(line); });
    EXPECT_EQ(connection->ret_op_id(), 14);
    connection->ConnectToServer();
    EXPECT_TRUE(connection->connected());

    connection->SendMessage("get_wupin||");
    connection->SendMessage("chat|你好|s|z");
    EXPECT_EQ(server.wait_for_lines(2), (std::vector<std::string>{"get_wupin||", "chat|你好|s|z"}));
    EXPECT_EQ(observed, (std::vector<std::string>{"get_wupin||", "chat|你好|s|z"}));
}

TEST_F(ConnectionTest, SendOnAClosedConnectionDropsTheRequestAndSignsInAgain) {
    std::vector<std::string> observed;
    connection->set_sent_observer([&](std::string_view line) { observed.emplace_back(line); });
    connection->ConnectToServer();
    server.write("xinxi|queued before the close;");
    ASSERT_TRUE(server.wait_for_clients(1));
    server.close_client();
    // The connection must have noticed the close first; a send before that could still go out on
    // the old socket.
    ASSERT_TRUE(eventually([&] { return !connection->connected(); }));

    // Changed after the connection was built, so the new password in the login line shows that
    // credentials are fetched at the time of the reconnect.
    last_sign_in = {"abc", "新密码"};
    connection->SendMessage("get_beibao|s|z");
    ASSERT_TRUE(server.wait_for_clients(2));
    connection->SendMessage("get_wupin|s|z");

    // get_beibao met the closed connection and is not sent later: the login takes its place, and
    // only the following request arrives. The observer likewise sees just what was sent.
    EXPECT_EQ(server.wait_for_lines(2), (std::vector<std::string>{"login2|abc|新密码|1.3", "get_wupin|s|z"}));
    EXPECT_EQ(observed, (std::vector<std::string>{"login2|abc|新密码|1.3", "get_wupin|s|z"}));
    EXPECT_EQ(drain(message), std::vector<std::string>{"xinxi|queued before the close"});
}

TEST_F(ConnectionTest, ReconnectingKeepsTheRepliesAlreadyQueued) {
    connection->ConnectToServer();
    server.write("xinxi|old;");
    // Waits for the first reply before reconnecting; otherwise it might still be on its way when
    // the old connection is dropped.
    ASSERT_TRUE(eventually([&] { return message.size() == 1; }));

    xuanqu_int = 6;  // a region change reconnects, to entry 14 again
    connection->ConnectToServer();
    ASSERT_TRUE(server.wait_for_clients(2));
    server.write("xinxi|new;");
    ASSERT_TRUE(eventually([&] { return message.size() == 2; }));
    EXPECT_EQ(drain(message), (std::vector<std::string>{"xinxi|old", "xinxi|new"}));
    EXPECT_TRUE(server.lines().empty()) << "connecting sends nothing";
}

TEST_F(ConnectionTest, StopsItsReceiveThreadWhileRepliesPourIn) {
    connection->ConnectToServer();
    std::string burst;
    for (int i = 0; i < 20000; ++i) burst += "get_wupin|" + std::to_string(i) + "[装备[1;";
    // Written from a thread of its own, because a write this large can block when the client stops
    // reading, and the test must go on to destroy the connection meanwhile.
    std::thread writer([&] { server.write(burst); });
    ASSERT_TRUE(eventually([&] { return !message.empty(); }));
    connection.reset();
    writer.join();

    // The queue belongs to the fixture and outlives the connection. Its size is taken after the
    // reset and must be the same 20 ms later, which shows that no receive thread is still
    // appending.
    const std::size_t queued = message.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(message.size(), queued) << "nothing is appended once the connection is gone";
}

// The line limit is the one that bites: the first 100 replies of the flood, "xinxi|0" to
// "xinxi|99", are 790 bytes of text, far below the 1048576 allowed.
struct SmallQueue : ConnectionTest {
    SmallQueue() : ConnectionTest(true, {.max_lines = 100, .max_bytes = 1 << 20}) {}
};

TEST_F(SmallQueue, AServerThatFloodsTheQueueIsCutOffAndTheNextSendConnectsAfresh) {
    test::LogCapture log;
    connection->ConnectToServer();
    std::string flood;
    for (int i = 0; i < 20000; ++i) flood += "xinxi|" + std::to_string(i) + ";";
    std::thread writer([&] { server.write(flood); });
    ASSERT_TRUE(eventually([&] { return !connection->connected(); }));
    writer.join();
    EXPECT_LE(message.size(), 100u) << "the queue holds no more than its bound";

    // The flood closed the connection, so this send gives up its own line and reconnects; the
    // server's first line is the login.
    connection->SendMessage("get_wupin||");
    EXPECT_TRUE(connection->connected());
    EXPECT_EQ(server.wait_for_lines(1), std::vector<std::string>{"login2|abc|密码|1.3"});
    // One warning for the whole flood, not one for each reply that found no room.
    ASSERT_EQ(log.count(engine::LogType::warning), 1);
    EXPECT_NE(log.messages.back().text.find("more replies than the queue holds (100 lines"), std::string::npos)
        << log.messages.back().text;
}

// The base builds its connection with default retry delays; emplace destroys that one and makes
// another whose delays are short enough to count tick by tick.
struct ServerDown : ConnectionTest {
    ServerDown() : ConnectionTest(false) {
        ConnectionSettings settings = every_entry_on(server.host());
        settings.retry = {.first_delay_ticks = 2, .max_delay_ticks = 5};
        connection.emplace(std::move(settings), message, [this] { return xuanqu_int; }, [this] { return last_sign_in; });
    }
};

TEST_F(ServerDown, ConnectFailsClearlyButTheGameRetriesWithAGrowingDelay) {
    // A direct ConnectToServer throws, and the error must carry both the address tried and the
    // system's error code, so the exception is caught and inspected.
    try {
        connection->ConnectToServer();
        FAIL() << "the connect did not fail";
    } catch (const ConnectError& error) {
        EXPECT_NE(std::string(error.what()).find(server.host() + ":10005"), std::string::npos) << error.what();
        EXPECT_EQ(error.code(), std::errc::connection_refused);
    }
    EXPECT_FALSE(connection->connected());

    // A send that finds no connection drops its line and reconnects; when that fails too
    // the connection is lost, not failing, and tries again: 2 ticks later, then 4, then 5.
    std::vector<bool> told;
    connection->set_lost_observer([&](bool lost) { told.push_back(lost); });
    connection->SendMessage("get_wupin||");
    EXPECT_TRUE(connection->lost());
    connection->SendMessage("get_beibao||");  // lost already: dropped, no attempt
    std::vector<int> countdown;
    // The failed send sets the delay to 2. The attempts fall on ticks 2, 6 and 11: after the first
    // the delay doubles to 4, after the second 8 is cut to the maximum of 5, and it stays there.
    // The countdown is read after each tick, so an attempt shows as the new delay and never as 0.
    for (int tick = 0; tick < 11; ++tick) {
        connection->tick();
        countdown.push_back(connection->ticks_to_retry());
    }
    EXPECT_EQ(countdown, (std::vector<int>{1, 4, 3, 2, 1, 5, 4, 3, 2, 1, 5}));
    EXPECT_EQ(told, std::vector<bool>{true}) << "told once, not at every attempt";

    server.listen();
    // The countdown stands at 5, so the fifth tick at the latest makes the attempt that now
    // succeeds.
    for (int tick = 0; tick < 5 && connection->lost(); ++tick) connection->tick();
    EXPECT_FALSE(connection->lost());
    EXPECT_TRUE(connection->connected());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    connection->SendMessage("get_renwu_zx||");
    // This loss began with a send, so the reconnect signs in before the next request; the two
    // dropped requests do not reappear.
    EXPECT_EQ(server.wait_for_lines(2), (std::vector<std::string>{"login2|abc|密码|1.3", "get_renwu_zx||"}));
}

// Here the loss begins with a plain connect and no send. Two ticks use up the first delay, and the
// request is then the first line the server gets, with no login before it.
TEST_F(ServerDown, AGameConnectThatFailsRetriesWithoutSigningIn) {
    connection->connect_or_retry();
    EXPECT_TRUE(connection->lost());
    server.listen();
    for (int tick = 0; tick < 2; ++tick) connection->tick();
    EXPECT_TRUE(connection->connected());
    connection->SendMessage("get_renwu_zx||");
    EXPECT_EQ(server.wait_for_lines(1), std::vector<std::string>{"get_renwu_zx||"});
}

// The host must be a dotted address of four numbers up to 255. "localhost" would work if names
// were looked up, so its failure shows that they are not; each bad host gives a ConnectError and
// leaves the connection closed.
TEST(ConnectionSettings, AHostThatIsNotIpv4TextFailsTheConnect) {
    ReplyQueue message;
    for (const char* host : {"localhost", "127.0.0", "256.1.1.1", ""}) {
        ServerConnection connection(every_entry_on(host), message, [] { return 0; }, [] { return Credentials{}; });
        EXPECT_THROW(connection.ConnectToServer(), ConnectError) << host;
        EXPECT_FALSE(connection.connected());
    }
}

}  // namespace
}  // namespace pq::net
