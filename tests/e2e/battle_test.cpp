// Battles against the real server program on a battle clock a hundred times as fast: a
// new player's idle hunting pays, and every battle mode, a move and a room answer.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/wire.hpp"
#include "server/line_client.hpp"
#include "support/programs.hpp"
#include "support/temp_folder.hpp"

namespace pq::e2e {
namespace {

using server::testing::LineClient;
using namespace std::chrono_literals;

std::vector<std::string> reply_fields(const std::string& reply) { return net::split_copy(reply, '|'); }

/// A player on a raw connection to the server program.
class RawPlayer {
public:
    RawPlayer(std::uint16_t port, const std::string& name) : line_(port) {
        line_.send("zhuce|" + name + "|pw-battle|1.3");
        EXPECT_EQ(line_.next().value_or(""), "zhuce");
        line_.send("login|" + name + "|pw-battle|1.3");
        const auto login = reply_fields(line_.next().value_or(""));
        EXPECT_EQ(login.at(0), "login");
        pair_ = "|" + login.at(1) + "|" + login.at(2);
        while (const auto reply = line_.next())
            if (reply->starts_with("get_beibao|")) break;
    }

    void send(const std::string& request) { line_.send(request + pair_); }

    /// Replies until one of `type`, or of `or_type` (all kept in `seen`), within `limit` of real time.
    std::vector<std::string> until(std::string_view type, std::chrono::milliseconds limit = 10s,
                                   std::string_view or_type = {}) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto reply = line_.next(100ms);
            if (!reply) continue;
            seen_.push_back(*reply);
            const std::string got = reply_fields(*reply)[0];
            if (got == type || (!or_type.empty() && got == or_type)) return reply_fields(*reply);
        }
        ADD_FAILURE() << "no " << type << " came";
        return {""};
    }
    /// The last `type` seen so far.
    std::vector<std::string> last(std::string_view type) const {
        for (auto reply = seen_.rbegin(); reply != seen_.rend(); ++reply)
            if (reply_fields(*reply)[0] == type) return reply_fields(*reply);
        return {""};
    }
    std::size_t count(std::string_view type) const {
        return static_cast<std::size_t>(
            std::count_if(seen_.begin(), seen_.end(), [&](const std::string& r) { return reply_fields(r)[0] == type; }));
    }

private:
    LineClient line_;
    std::string pair_;
    std::vector<std::string> seen_;
};

TEST(Battles, ANewPlayerHuntsIsPaidAndTriesEveryMode) {
    test::TempFolder folder;
    ServerProcess server(folder.path(), 0, R"("battle_clock_rate": 100, "random_seed": 5)");
    RawPlayer player(server.port(), "猎人");

    player.send("bat_start");
    const auto field = player.until("ss_a", 2s);
    EXPECT_EQ(field.at(1), "0[猎人[1[1.000[0");
    EXPECT_EQ(player.until("bat_s", 2s).size(), 4u);
    player.until("bat_js_sl", 2s);

    // Ten wins take about a hundred seconds of the game's time, one at this clock; the
    // deadline only bounds a busy machine, it is not what the test measures.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (player.count("bat_js_sl") < 10 && std::chrono::steady_clock::now() < deadline) player.until("ss_a", 10s);
    EXPECT_GE(player.count("bat_js_sl"), 10u);
    EXPECT_GT(std::stoll(player.last("jb_b").at(1)), 5000);  // a new player starts with 5000
    EXPECT_GT(std::stoll(player.last("now_jy").at(1)), 1);
    EXPECT_GE(player.count("wupin_add") + player.count("wupin_add2") + player.count("wuqi_add"), 1u);

    // Each mode answers: with its own word when the battle starts, else with a notice (the
    // level it needs, or a battle on show).
    for (const std::string mode : {"lingzhu_bat", "yuanzheng_bat", "mijing_bat", "tiankong_bat", "zengfu_bat", "baoxiang_bat"}) {
        SCOPED_TRACE(mode);
        player.send(mode);
        const std::string answer = player.until(mode, 10s, "xinxi").at(0);
        EXPECT_TRUE(answer == mode || answer == "xinxi") << answer;
    }
    player.until("ss_a");  // whatever began has ended and hunting goes on
    player.send("shijie_battle|");
    EXPECT_EQ(player.until("shijie_battle").at(0), "shijie_battle");
    const auto boss_hit = player.until("bat_js_sl2");
    EXPECT_TRUE(boss_hit.at(1).starts_with("对世界Boss造成")) << boss_hit.at(1);

    player.send("ditu_change|1");
    EXPECT_EQ(player.until("ditu_change").at(1), "1");
    player.send("get_room|0");
    EXPECT_EQ(player.until("get_room").size(), 9u);
    player.send("jinru_room|0|2|");
    EXPECT_EQ(player.until("jinru_room").at(1), "猎人[1.000");
    player.send("get_fuben");
    EXPECT_EQ(player.until("get_fuben").at(2), "1");
}

}  // namespace
}  // namespace pq::e2e
