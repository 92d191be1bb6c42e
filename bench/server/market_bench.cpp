// Market throughput: servers on loopback sharing one database, fifty clients spread over
// them, each listing a stack's items and buying from the next client's offer (on the next
// server) as fast as the answers come, for a few seconds; prints the listings and
// purchases per second.
//
//   market_bench [--clients N] [--seconds S] [--synchronous full|normal]
//                [--db postgresql://...] [--servers N]
//
// Each trade is one transaction, so with the default `sqlite_synchronous` "full" the
// numbers are those of the disk's flushes. Without --db the database is a new SQLite
// file; with it, a new schema in that PostgreSQL database (several servers need one).
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "net/wire.hpp"
#include "server/line_client.hpp"
#include "support/running_server.hpp"

namespace {

using namespace pq::server;
using namespace pq::server::testing;

struct Trader {
    std::unique_ptr<LineClient> line;
    std::string pair;
    int stack = 0;  ///< its tradable 建造石 stack (starter.json: the fifth)
};

/// Registers and signs in; the sign-in's own replies end with the fruit panel.
Trader sign_in(std::uint16_t port, int index) {
    Trader trader{std::make_unique<LineClient>(port), "", index * 5 + 5};
    const std::string name = "bench" + std::to_string(index);
    trader.line->send("zhuce|" + name + "|pw|1.3");
    trader.line->next();
    trader.line->send("login|" + name + "|pw|1.3");
    const auto parts = pq::net::split_copy(trader.line->next().value_or(""), '|');
    trader.pair = "|" + parts.at(1) + "|" + parts.at(2);
    while (const auto reply = trader.line->next())
        if (reply->starts_with("get_beibao|")) break;
    return trader;
}

/// Sends a request and reads up to its answer, the first reply of `type` or a notice.
bool ask(Trader& trader, const std::string& request, std::string_view type) {
    trader.line->send(request + trader.pair);
    while (const auto reply = trader.line->next()) {
        if (reply->starts_with(type)) return true;
        if (reply->starts_with("xinxi|") && !reply->starts_with("xinxi|收到一封邮件")) return false;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 50;
    int seconds = 5;
    int servers = 1;
    std::string synchronous = "full";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--clients") clients = std::stoi(argv[i + 1]);
        if (option == "--seconds") seconds = std::stoi(argv[i + 1]);
        if (option == "--synchronous") synchronous = argv[i + 1];
        if (option == "--servers") servers = std::max(1, std::stoi(argv[i + 1]));
        if (option == "--db") setenv("PQ_TEST_DATABASE", argv[i + 1], 1);
    }
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    settings.sqlite_synchronous = synchronous;
    settings.max_connections_per_address = clients + 8;
    const bool postgres = is_postgres_location(settings.db.string());
    std::vector<std::unique_ptr<RunningServer>> world;
    for (int i = 0; i < servers; ++i) world.push_back(std::make_unique<RunningServer>(settings));

    std::vector<Trader> traders;
    for (int i = 0; i < clients; ++i) traders.push_back(sign_in(world[static_cast<std::size_t>(i % servers)]->port(), i));
    // Enough items to sell for the whole run: the starter's five, bought back and forth.
    std::atomic<long> listings{0}, purchases{0}, refusals{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            Trader& me = traders[static_cast<std::size_t>(i)];
            const int next_stack = traders[static_cast<std::size_t>((i + 1) % clients)].stack;
            while (!stop.load()) {
                (ask(me, "wp_shangjia|" + std::to_string(me.stack) + "|10|1", "wp_shangjia") ? listings : refusals)++;
                (ask(me, "goumai_wp|" + std::to_string(next_stack) + "|1|10", "goumai_wp") ? purchases : refusals)++;
            }
        });
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (std::thread& thread : threads) thread.join();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("market (%s, %d server%s): %d clients, %.1f s: %.0f listings/s, %.0f purchases/s, %.0f operations/s (%ld refused)\n",
                postgres ? "PostgreSQL" : ("SQLite, synchronous " + synchronous).c_str(), servers, servers == 1 ? "" : "s",
                clients, took, listings / took, purchases / took, (listings + purchases + refusals) / took, refusals.load());
    return 0;
}
