/*
 * Checks that log messages reach the live subscriptions with their type, text and trace, and that
 * a subscription ends with its handle.
 */
#include "engine/log.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace pq::engine {
namespace {

TEST(Log, EverySubscriberGetsTypeTextAndTraceUntilItLetsGo) {
    std::vector<LogMessage> first, second;
    auto a = Log::subscribe([&](const LogMessage& m) { first.push_back(m); });
    {
        // The handle's scope is the subscription: b dies at the closing brace, so second gets one
        // message and first gets two.
        auto b = Log::subscribe([&](const LogMessage& m) { second.push_back(m); });
        Log::exception("reply get_wuqi: bad field 3", "fenxi_get\npump");
    }
    Log::warning("after");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, LogType::exception);
    EXPECT_EQ(first[0].text, "reply get_wuqi: bad field 3");
    EXPECT_EQ(first[0].trace, "fenxi_get\npump");
    EXPECT_EQ(first[1].type, LogType::warning);
    EXPECT_EQ(second.size(), 1u);
}

}  // namespace
}  // namespace pq::engine
