// The server killed with SIGKILL at random moments while clients register, change their
// passwords, claim the daily bonus and trade pieces and parts of stacks on the market: after
// every kill the database must be intact and hold every change the server acknowledged. The operations and their checks are the
// table in crash_operations.cpp; a feature that stores data adds its own there.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "crash_operations.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "support/programs.hpp"
#include "support/temp_folder.hpp"

namespace pq::server::testing {
namespace {

using namespace std::chrono_literals;

struct CrashSettings {
    int cycles = 24;
    int clients = 3;
    std::chrono::milliseconds min_run{80};   ///< how long the clients run before the kill, at least
    std::chrono::milliseconds max_run{600};
    std::chrono::seconds limit{100};         ///< the whole test, however slow the machine (CTest allows 120)
};

/// One client's players and its thread for one run of the server.
struct ClientPlayers {
    int index = 0;
    std::vector<Player> players;
    int acknowledged = 0;
};

/// Runs operations until the server is gone or `stop` is set.
void play(std::uint16_t port, ClientPlayers& mine, std::mt19937& random, const std::atomic<bool>& stop) {
    std::optional<CrashClient> client;
    try {
        client.emplace(port);
    } catch (const std::exception&) {
        return;  // killed before this client got in
    }
    const auto operations = crash_operations();
    int total_weight = 0;
    for (const Operation& operation : operations) total_weight += operation.weight;
    while (!stop.load()) {
        int pick = std::uniform_int_distribution<int>(0, total_weight - 1)(random);
        const Operation* operation = &operations[0];
        for (const Operation& candidate : operations) {
            if (pick < candidate.weight) {
                operation = &candidate;
                break;
            }
            pick -= candidate.weight;
        }
        Player* player = nullptr;
        if (operation == &making_operation()) {
            player = &mine.players.emplace_back();
            player->name = "c" + std::to_string(mine.index) + "p" + std::to_string(mine.players.size() - 1);
            player->password = "pw0";
        } else {
            std::vector<Player*> ready;
            for (Player& candidate : mine.players)
                if (operation->ready(candidate)) ready.push_back(&candidate);
            if (ready.empty()) continue;
            player = ready[std::uniform_int_distribution<std::size_t>(0, ready.size() - 1)(random)];
        }
        const Outcome outcome = operation->run(*client, *player);
        if (outcome == Outcome::server_gone) return;
        if (outcome == Outcome::acknowledged) ++mine.acknowledged;
    }
}

/// `PRAGMA integrity_check` of the database at rest, and every operation's check.
std::vector<std::string> check_database(const std::filesystem::path& file, std::vector<ClientPlayers>& clients) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"the database cannot be opened"};
    }
    std::vector<std::string> faults;
    sqlite3_stmt* integrity = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &integrity, nullptr);
    while (sqlite3_step(integrity) == SQLITE_ROW) {
        const std::string result = reinterpret_cast<const char*>(sqlite3_column_text(integrity, 0));
        if (result != "ok") faults.push_back("integrity_check: " + result);
    }
    sqlite3_finalize(integrity);
    for (ClientPlayers& client : clients)
        for (Player& player : client.players)
            for (const Operation& operation : crash_operations())
                if (operation.check)
                    for (std::string& fault : operation.check(db, player)) faults.push_back(std::move(fault));
    sqlite3_close(db);
    return faults;
}

TEST(Crash, EveryAcknowledgedChangeSurvivesASigkillAndTheDatabaseStaysIntact) {
    const CrashSettings settings;
    const char* seed_text = std::getenv("PQ_CRASH_SEED");
    const unsigned seed = seed_text ? static_cast<unsigned>(std::strtoul(seed_text, nullptr, 10)) : std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("PQ_CRASH_SEED=" + std::to_string(seed));  // runs the same choices again

    test::TempFolder folder;
    // Boss battles that take a tenth of a second, as often as asked, against a boss that never falls.
    const auto profile = folder.path() / "profile";
    std::filesystem::create_directories(profile);
    nlohmann::json world = nlohmann::json::parse(std::ifstream(PQ_ASSET_DIR "/server/world.json"));
    world["world_boss"]["challenge_cooldown_seconds"] = 0;
    world["world_boss"]["health"] = {{"base", 1'000'000'000}, {"per_level", 0}};
    std::ofstream(profile / "world.json") << world.dump();
    e2e::ServerProcess server(folder.path(), 0,
                              crash_server_settings() + ", \"battle_clock_rate\": 200, \"content_profile\": " +
                                  nlohmann::json(profile.string()).dump());
    std::vector<ClientPlayers> clients(static_cast<std::size_t>(settings.clients));
    for (int i = 0; i < settings.clients; ++i) clients[static_cast<std::size_t>(i)].index = i;

    const auto deadline = std::chrono::steady_clock::now() + settings.limit;
    int cycles = 0;
    int acknowledged = 0;
    for (; cycles < settings.cycles && std::chrono::steady_clock::now() < deadline; ++cycles) {
        if (cycles > 0) server.start();
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        std::vector<std::mt19937> streams;
        for (std::size_t i = 0; i < clients.size(); ++i) streams.emplace_back(random());
        for (std::size_t i = 0; i < clients.size(); ++i)
            threads.emplace_back([&, i] { play(server.port(), clients[i], streams[i], stop); });

        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<long>(
            settings.min_run.count(), settings.max_run.count())(random)));
        server.kill();
        stop = true;
        for (std::thread& thread : threads) thread.join();

        for (const std::string& fault : check_database(server.database(), clients))
            ADD_FAILURE() << "after kill " << cycles + 1 << ": " << fault;
        if (HasFailure()) break;
    }
    for (const ClientPlayers& client : clients) acknowledged += client.acknowledged;
    EXPECT_GE(cycles, 20) << "the time limit cut the cycles short";
    EXPECT_GT(acknowledged, cycles) << "the clients got too little done to tell";
    std::printf("crash test: %d kills, %d acknowledged changes checked, seed %u\n", cycles, acknowledged, seed);
}

}  // namespace
}  // namespace pq::server::testing
