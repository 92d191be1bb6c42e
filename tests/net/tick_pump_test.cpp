/*
 * Drives a TickPump by hand and watches what leaves it: replies taken from the queue go through
 * the dispatcher into `handled`, heartbeats go to the recording sender, and failures go to the log
 * capture. A tick runs the countdowns, the advertising step and the heartbeat before it takes one
 * reply, so a step that throws leaves the reply queued. The last test lets the engine clock do the
 * ticking.
 */
#include "net/tick_pump.hpp"

#include <gtest/gtest.h>

#include "net/socket.hpp"
#include "recording_sender.hpp"
#include "support/log_capture.hpp"

namespace pq::net {
namespace {

using test::LogCapture;
using testing::RecordingSender;

struct TickPumpTest : ::testing::Test {
    ReplyQueue message;
    Dispatcher dispatcher;
    RecordingSender sender;
    std::string sjs = "s1";
    std::string szzz = "z2";
    bool login = false;
    // Declared after the members it is built from, since members are initialised in declaration
    // order. It sees later changes to `login` and the queue, which is how the tests steer it.
    TickPump pump{message, dispatcher, sender, {sjs, szzz}, login};
    std::vector<std::string> handled;

    void SetUp() override {
        dispatcher.add("a", [this](const Parts& parts) { handled.emplace_back(parts.at(1)); });
    }
};

TEST_F(TickPumpTest, HandlesOneQueuedReplyPerTick) {
    std::vector<std::string> received;
    pump.set_received_observer([&](std::string_view line) { received.emplace_back(line); });
    for (const char* line : {"a|1", "a|2", "a|3"}) message.push(line);

    pump.tick();
    EXPECT_EQ(handled, std::vector<std::string>{"1"});
    pump.tick();
    EXPECT_EQ(handled, (std::vector<std::string>{"1", "2"}));
    pump.tick();
    EXPECT_EQ(handled, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(received, (std::vector<std::string>{"a|1", "a|2", "a|3"}));
}

// "xintiao" has no handler here, and "A" differs from the registered "a" by case alone. Each still
// uses up a tick, so the third tick reaches "a|kept".
TEST_F(TickPumpTest, UnknownTypesLeaveTheQueueUnnoticed) {
    LogCapture log;
    for (const char* line : {"xintiao|", "A|case", "a|kept"}) message.push(line);
    for (int i = 0; i < 3; ++i) pump.tick();
    EXPECT_EQ(handled, std::vector<std::string>{"kept"});
    EXPECT_TRUE(message.empty());
    EXPECT_TRUE(log.exceptions().empty());
}

TEST_F(TickPumpTest, UnreadableReplyIsReportedAndTheNextOneStillRuns) {
    int level = 0;
    std::vector<std::string> before_failure;
    // The handler records before it parses, so the test can tell work done ahead of the failure,
    // which stays, from the assignment to `level`, which is never reached.
    dispatcher.add("level", [&](const Parts& parts) {
        before_failure.emplace_back(parts.at(0));
        level = parts.integer(1);
    });
    struct Case {
        std::string_view line;
        std::string_view message;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"level|abc", "part 1 is not an integer: \"abc\""},
        {"level|", "part 1 is not an integer: \"\""},
        {"level", "part 1 missing (there are 1)"},
        // Control bytes are written out, so nothing after a NUL is lost on the way.
        {"level|3\0"sv, R"(part 1 is not an integer: "3\x00")"},
        {"level|\x1B[2J9"sv, R"(part 1 is not an integer: "\x1B[2J9")"},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the count below at one exception.
        LogCapture log;
        // The line keeps its own length: "level|3\0"sv holds eight bytes, and the string built
        // from the view carries the final NUL into the queue.
        message.push(std::string(c.line));
        message.push("a|next");
        pump.tick();

        const auto exceptions = log.exceptions();
        ASSERT_EQ(exceptions.size(), 1u) << c.message;
        EXPECT_EQ(exceptions[0].text, c.message);
        EXPECT_NE(exceptions[0].trace.find(c.message), std::string::npos) << exceptions[0].trace;
        EXPECT_NE(exceptions[0].trace.find("at fenxi_get: reply \"level\""), std::string::npos);
        EXPECT_EQ(message.size(), 1u) << "the failing reply left the queue";

        pump.tick();
        // `handled` grows over all rows, so only its last entry belongs to this one.
        EXPECT_EQ(handled.back(), "next");
    }
    EXPECT_EQ(before_failure.size(), std::size(cases)) << "what ran before the failure stays done";
    EXPECT_EQ(level, 0);
}

TEST_F(TickPumpTest, HeartbeatOnlyWhenSignedInAtEveryWrapOfTheCounter) {
    pump.tick();  // the counter runs before sign-in too
    for (int i = 0; i < 309; ++i) pump.tick();
    EXPECT_TRUE(sender.sent.empty());
    // The counter wraps at 150: after 310 ticks it has wrapped twice and stands at 10.
    EXPECT_EQ(pump.jc, 10);

    login = true;
    // 10 + 139 = 149, one short of the wrap; the single tick after the check sends the heartbeat.
    for (int i = 0; i < 139; ++i) pump.tick();
    EXPECT_TRUE(sender.sent.empty());
    pump.tick();
    EXPECT_EQ(sender.sent, std::vector<std::string>{"xintiao|s1|z2"});

    // Two more full rounds of 150 add two heartbeats to the first.
    for (int i = 0; i < 300; ++i) pump.tick();
    EXPECT_EQ(sender.sent.size(), 3u);
}

TEST_F(TickPumpTest, StepsRunInOrderAndAFailingStepEndsTheTick) {
    std::vector<std::string> order;
    pump.set_chest_countdowns([&] { order.emplace_back("discard"); }, [&] { order.emplace_back("opening"); });
    pump.set_advertising([&] { order.emplace_back("advertising"); });
    dispatcher.add("b", [&](const Parts&) { order.emplace_back("reply"); });
    message.push("b|");
    pump.tick();
    EXPECT_EQ(order, (std::vector<std::string>{"discard", "opening", "advertising", "reply"}));

    // A heartbeat whose reconnect cannot reach the server ends the tick; the reply waits.
    LogCapture log;
    login = true;
    // One below the wrap, so the next tick tries to send and meets the throwing `fail`.
    pump.jc = 149;
    sender.fail = [] {
        throw ConnectError(std::make_error_code(std::errc::connection_refused), "cannot connect to 127.0.0.1:10005");
    };
    message.push("a|waiting");
    pump.tick();
    const auto exceptions = log.exceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].trace.find("at the heartbeat"), std::string::npos) << exceptions[0].trace;
    EXPECT_EQ(message.size(), 1u);
    // The counter is back at zero although the send threw, so the next tick does not retry the
    // heartbeat and goes on to the waiting reply.
    EXPECT_EQ(pump.jc, 0);

    sender.fail = nullptr;
    pump.tick();
    EXPECT_EQ(handled, std::vector<std::string>{"waiting"});
}

TEST_F(TickPumpTest, RunsOnTheClocksFixedTick) {
    engine::Clock clock;
    message.push("a|1");
    message.push("a|2");
    {
        // The pump stays attached only while `subscription` lives. The second reply is still
        // queued after the scope ends, so a tick that got through would show in `handled`.
        const auto subscription = pump.attach(clock);
        clock.step_frame(5);
        EXPECT_TRUE(handled.empty());
        clock.step_fixed(1);
        EXPECT_EQ(handled.size(), 1u);
    }
    clock.step_fixed(1);
    EXPECT_EQ(handled.size(), 1u);
}

}  // namespace
}  // namespace pq::net
