// Travel through the real server and the headless client on a fast battle clock: a fresh
// account idling on the default settings is told where to go as soon as it outgrows its
// area, and with "自动前往更高区域" on it goes there by itself, with the request a tap sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "player.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* fast_clock = R"("battle_clock_rate": 300, "random_seed": 5)";

bool holds_text(const json& dump, const std::string& text) {
    if (!dump.contains("texts")) return false;
    const auto& texts = dump["texts"];
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

/// Lets the client play until `done` holds for the dump of `control`, or a minute has gone.
template <typename Done>
json play_until(Player& player, const std::string& control, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    json dump = player.run({}, control);
    while (!done(dump) && std::chrono::steady_clock::now() < deadline) dump = player.run({"ticks 60"}, control);
    return dump;
}

TEST(Travel, AnIdlerWhoOutgrowsTheFirstAreaIsToldWhereToGoAndTheTerritoryButtonLights) {
    Table table(fast_clock);
    Player idler(table, "闲人", "pw-travel");
    const json unlit = idler.run({}, "arry_button 87");
    const std::string notice = "等级已超过当前区域,请在领地前往无尽森林 Lv6-10";
    EXPECT_TRUE(holds_text(play_until(idler, "fuqinC_sz 0", [&](const json& d) { return holds_text(d, notice); }),
                           notice));
    EXPECT_NE(idler.run({}, "arry_button 87")["images"], unlit["images"]) << "领地 is lit";
    EXPECT_FALSE(idler.received("ditu_change|1")) << "nothing moves without the player";
    EXPECT_EQ(label(idler.run({}, "arry_text 9"), 0), "无尽森林 Lv1-5");
    EXPECT_EQ(idler.finish().status, 0);
}

TEST(Travel, WithAutoTravelOnTheIdlerClimbsTheAreasByItself) {
    Table table(fast_clock);
    Player climber(table, "攀登者", "pw-travel");
    const json on = climber.run({"tap arry_button 87", "tap arry_button 125", "tap-outside arry_button 86"},
                                "arry_button 125");
    EXPECT_EQ(label(on, 0), "自动前往更高区域:开");
    const json area = play_until(climber, "arry_text 9", [](const json& d) { return label(d, 0) == "无尽森林 Lv11-15"; });
    EXPECT_EQ(label(area, 0), "无尽森林 Lv11-15");
    EXPECT_TRUE(climber.received("ditu_change|1"));  // each step confirmed by the server
    EXPECT_TRUE(climber.received("ditu_change|2"));
    EXPECT_FALSE(climber.received_text("等级不够")) << "never asked for an area the server refuses";
    EXPECT_EQ(climber.finish().status, 0);
}

}  // namespace
}  // namespace pq::e2e
