// Rankings asked often: a server on loopback with many accounts and a few clients asking
// for the level, gold and power rankings as fast as the answers come. Prints what one
// cold power ranking costs (every account's fighters gathered), what one costs once cached,
// and the asks per second of each kind.
//
//   ranking_bench [--players N] [--clients C] [--seconds S]
#include <atomic>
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
using Clock = std::chrono::steady_clock;

struct Asker {
    std::unique_ptr<LineClient> line;
    std::string pair;
};

Asker sign_in(std::uint16_t port, const std::string& name) {
    Asker asker{std::make_unique<LineClient>(port), ""};
    asker.line->send("zhuce|" + name + "|pw|1.3");
    asker.line->next();
    asker.line->send("login|" + name + "|pw|1.3");
    const auto parts = pq::net::split_copy(asker.line->next().value_or(""), '|');
    asker.pair = "|" + parts.at(1) + "|" + parts.at(2);
    // The sign-in's own replies end with the fruit panel.
    while (const auto reply = asker.line->next())
        if (reply->starts_with("get_beibao|")) break;
    return asker;
}

/// Registers `count` accounts from a few connections at once.
void register_accounts(std::uint16_t port, int count) {
    constexpr int connections = 8;
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c)
        threads.emplace_back([port, count, c] {
            LineClient line(port);
            for (int i = c; i < count; i += connections) {
                line.send("zhuce|rank" + std::to_string(i) + "|pw|1.3");
                line.next();
            }
        });
    for (std::thread& thread : threads) thread.join();
}

/// Asks once and returns how long the answer took, in milliseconds.
double ask_once(Asker& asker, const std::string& kind) {
    const auto started = Clock::now();
    asker.line->send("get_paihang|" + kind + asker.pair);
    while (const auto reply = asker.line->next())
        if (reply->starts_with("get_paihang")) break;
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

}  // namespace

int main(int argc, char** argv) {
    int players = 2000;
    int clients = 8;
    int seconds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--players") players = std::stoi(argv[i + 1]);
        if (option == "--clients") clients = std::stoi(argv[i + 1]);
        if (option == "--seconds") seconds = std::stoi(argv[i + 1]);
    }
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    settings.max_connections_per_address = clients + 16;
    RunningServer server(settings);
    register_accounts(server.port(), players);

    std::vector<Asker> askers;
    for (int i = 0; i < clients; ++i) askers.push_back(sign_in(server.port(), "asker" + std::to_string(i)));
    const double cold = ask_once(askers[0], "2");
    const double cached = ask_once(askers[0], "2");
    std::printf("rankings: %d accounts; power ranking computed %.1f ms, cached %.2f ms\n", players + clients, cold, cached);

    for (const char* kind : {"0", "1", "2"}) {
        std::atomic<long> answers{0};
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (Asker& asker : askers)
            threads.emplace_back([&] {
                while (!stop.load()) {
                    ask_once(asker, kind);
                    ++answers;
                }
            });
        const auto started = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        stop = true;
        for (std::thread& thread : threads) thread.join();
        const double took = std::chrono::duration<double>(Clock::now() - started).count();
        std::printf("rankings kind %s: %d clients, %.0f asks/s\n", kind, clients, answers / took);
    }
    return 0;
}
