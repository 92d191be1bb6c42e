#include "support/running_server.hpp"

#include <sodium.h>

#include "support/test_database.hpp"

namespace pq::server::testing {

ServerSettings test_settings(const std::filesystem::path& folder) {
    ServerSettings settings;
    settings.port = 0;
    settings.db = test_database(folder);
    settings.argon2_opslimit = crypto_pwhash_OPSLIMIT_MIN;
    settings.argon2_memlimit = crypto_pwhash_MEMLIMIT_MIN;
    settings.hash_threads = 1;
    // Tests register many accounts from loopback; the one about the ration lowers it.
    settings.registrations_per_address = 1'000'000;
    return settings;
}

RunningServer::RunningServer(const ServerSettings& settings)
    : now_(std::make_shared<std::atomic<std::int64_t>>(1'700'000'000)),
      battle_now_(std::make_shared<std::atomic<std::int64_t>>(0)) {
    // The battle clock stands still until the test moves it: no test waits for a battle.
    server_ = std::make_unique<Server>(settings, log_, [now = now_] { return now->load(); },
                                       [now = battle_now_] { return now->load(); });
    port_ = server_->port();
    thread_ = std::thread([this] { server_->run(); });
}

RunningServer::~RunningServer() { stop(); }

void RunningServer::advance(std::int64_t milliseconds) {
    server_->step_battle_clock(*battle_now_ + milliseconds, [now = battle_now_](std::int64_t at) { *now = at; });
}

std::string RunningServer::stop() {
    // Makes a second call harmless, such as the destructor's after a test's own `stop`.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
    return log_.str();
}

}  // namespace pq::server::testing
