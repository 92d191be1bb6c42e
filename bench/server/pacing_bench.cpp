// Pacing: fresh accounts idle on the server's real rules and content, on a battle clock
// the bench steps (no real waiting), doing only what the client does for an idle player:
// hunting from sign-in, and travelling to the best area as their level outgrows theirs
// (what the territory window's notice suggests and "自动前往更高区域" does). Prints the game
// time to levels 10, 20, 30, 40, 80 and 130 with gold and pieces at each, beside the
// pacing the rules page gives (docs/rules/player.md).
//
//   pacing_bench [--accounts N] [--days D] [--seed S]
//
// Pieces are those that entered the bag, and those a full bag sold, as the replies told.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/wire.hpp"
#include "server/line_client.hpp"
#include "support/running_server.hpp"

namespace {

using namespace pq::server;
using namespace pq::server::testing;

constexpr std::array<int, 6> milestones{10, 20, 30, 40, 80, 130};
/// The pacing the experience curve is built for, in game minutes (0: none given).
constexpr std::array<double, 6> design_minutes{0, 0, 70, 3.5 * 60, 3 * 24 * 60, 21 * 24 * 60};

/// The area a player of `level` wins in: the client's suggestion (battle/hunting_areas.hpp).
int fitting_area(int level) { return std::clamp((level - 1) / 5, 0, 29); }

struct Reached {
    std::int64_t at_ms = -1;
    std::int64_t gold = 0;
    int pieces = 0;
    int sold = 0;
};

struct Idler {
    std::unique_ptr<LineClient> line;
    std::string pair;
    int level = 1;
    int area = 0;
    int asked_area = 0;
    std::int64_t gold = 0;
    int pieces = 0;  ///< that entered the bag
    int sold = 0;    ///< sold by a full bag
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::array<Reached, milestones.size()> reached{};
    std::chrono::steady_clock::time_point last_sent = std::chrono::steady_clock::now();

    void send(const std::string& request) {
        line->send(request + pair);
        last_sent = std::chrono::steady_clock::now();
    }
    /// The client's heartbeat, so the server keeps a connection that only listens.
    void keep_alive() {
        if (std::chrono::steady_clock::now() - last_sent > std::chrono::seconds(5)) send("xintiao");
    }
};

Idler sign_in(std::uint16_t port, int index) {
    Idler idler{std::make_unique<LineClient>(port), ""};
    const std::string name = "idler" + std::to_string(index);
    idler.line->send("zhuce|" + name + "|pw|1.3");
    idler.line->next();
    idler.line->send("login|" + name + "|pw|1.3");
    const auto parts = pq::net::split_copy(idler.line->next().value_or(""), '|');
    idler.pair = "|" + parts.at(1) + "|" + parts.at(2);
    idler.send("bat_start");  // the client hunts from its sign-in
    return idler;
}

void handle(Idler& idler, const std::string& reply, std::int64_t now_ms) {
    const auto parts = pq::net::split_copy(reply, '|');
    const std::string& type = parts.at(0);
    if (type == "jb_b" && parts.size() > 1) idler.gold = std::stoll(parts[1]);
    if (type == "wuqi_add") ++idler.pieces;
    if (type == "bat_js_sl") ++idler.wins;
    if (type == "bat_js_sb") ++idler.losses;
    if (type == "xinxi" && parts.size() > 1 && parts[1].starts_with("背包已满")) ++idler.sold;
    if (type == "ditu_change" && parts.size() > 1) idler.area = std::stoi(parts[1]);
    if (type != "level" || parts.size() < 2) return;
    idler.level = std::stoi(parts[1]);
    for (std::size_t k = 0; k < milestones.size(); ++k)
        if (idler.level >= milestones[k] && idler.reached[k].at_ms < 0)
            idler.reached[k] = {now_ms, idler.gold, idler.pieces, idler.sold};
    const int best = fitting_area(idler.level);
    if (best > idler.area && best != idler.asked_area) {
        idler.asked_area = best;
        idler.send("ditu_change|" + std::to_string(best));
    }
}

/// Reads what has arrived, waiting a moment for the rest of a step's lines.
void read_all(Idler& idler, std::int64_t now_ms) {
    while (const auto reply = idler.line->next(std::chrono::milliseconds(2))) handle(idler, *reply, now_ms);
}

std::string game_time(std::int64_t ms) {
    if (ms < 0) return "-";
    const double minutes = static_cast<double>(ms) / 60'000.0;
    char text[32];
    if (minutes < 120) std::snprintf(text, sizeof text, "%.0f min", minutes);
    else if (minutes < 48 * 60) std::snprintf(text, sizeof text, "%.1f h", minutes / 60);
    else std::snprintf(text, sizeof text, "%.1f d", minutes / 60 / 24);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int accounts = 3;
    int days = 40;
    std::uint64_t seed = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--accounts") accounts = std::max(1, std::stoi(argv[i + 1]));
        if (option == "--days") days = std::max(1, std::stoi(argv[i + 1]));
        if (option == "--seed") seed = std::stoull(argv[i + 1]);
    }
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    settings.sqlite_synchronous = "normal";
    settings.random_seed = seed;
    RunningServer server(settings);
    std::vector<Idler> idlers;
    for (int i = 0; i < accounts; ++i) idlers.push_back(sign_in(server.port(), i));

    const auto started = std::chrono::steady_clock::now();
    constexpr std::int64_t step_ms = 5'000;
    const std::int64_t limit_ms = std::int64_t{days} * 24 * 3'600'000;
    const auto all_reached = [&] {
        return std::all_of(idlers.begin(), idlers.end(), [](const Idler& i) { return i.reached.back().at_ms >= 0; });
    };
    std::int64_t next_report = 24 * 3'600'000;
    while (server.battle_time() < limit_ms && !all_reached()) {
        server.advance(step_ms);
        for (Idler& idler : idlers) {
            read_all(idler, server.battle_time());
            idler.keep_alive();
        }
        if (server.battle_time() >= next_report) {
            next_report += 24 * 3'600'000;
            std::fprintf(stderr, "day %lld: levels", static_cast<long long>(server.battle_time() / 86'400'000));
            for (const Idler& idler : idlers)
                std::fprintf(stderr, " %d (area %d, %lld won, %lld lost)", idler.level, idler.area,
                             static_cast<long long>(idler.wins), static_cast<long long>(idler.losses));
            std::fprintf(stderr, "\n");
        }
    }
    const double real_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("%-6s %-10s %-10s", "level", "design", "median");
    for (int i = 0; i < accounts; ++i) std::printf(" | idler%-2d time      gold         pieces(sold)", i);
    std::printf("\n");
    for (std::size_t k = 0; k < milestones.size(); ++k) {
        std::vector<std::int64_t> times;
        for (const Idler& idler : idlers)
            if (idler.reached[k].at_ms >= 0) times.push_back(idler.reached[k].at_ms);
        std::sort(times.begin(), times.end());
        const std::int64_t median = times.empty() ? -1 : times[times.size() / 2];
        std::printf("%-6d %-10s %-10s", milestones[k],
                    design_minutes[k] > 0 ? game_time(static_cast<std::int64_t>(design_minutes[k] * 60'000)).c_str() : "-",
                    game_time(median).c_str());
        for (const Idler& idler : idlers) {
            const Reached& r = idler.reached[k];
            std::printf(" | %-14s %-12lld %d(%d)", game_time(r.at_ms).c_str(), static_cast<long long>(r.gold), r.pieces,
                        r.sold);
        }
        if (design_minutes[k] > 0 && median >= 0)
            std::printf("   %.0f%% of design", 100.0 * static_cast<double>(median) / 60'000.0 / design_minutes[k]);
        std::printf("\n");
    }
    std::printf("%d accounts, %s of game time in %.0f s\n", accounts, game_time(server.battle_time()).c_str(), real_s);
    return 0;
}
