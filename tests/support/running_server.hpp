#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "server/server.hpp"
#include "server/settings.hpp"
#include "support/closed_port.hpp"
#include "support/temp_folder.hpp"

namespace pq::server::testing {

using pq::test::TempFolder;

/// Settings for tests: an ephemeral port, Argon2 at its minimum cost, and a database of
/// the test's own (`test_database`).
ServerSettings test_settings(const std::filesystem::path& folder);

/// A real server on loopback, run on a thread of its own; its clock is the test's.
class RunningServer {
public:
    explicit RunningServer(const ServerSettings& settings);
    ~RunningServer();

    std::uint16_t port() const { return port_; }
    std::optional<std::uint16_t> status_port() const { return server_->status_port(); }
    void set_time(std::int64_t unix_time) { *now_ = unix_time; }
    /// Moves the battle clock on by `milliseconds`, running every timer due on the way.
    void advance(std::int64_t milliseconds);
    std::int64_t battle_time() const { return *battle_now_; }

    /// Stops the server and returns everything it logged.
    std::string stop();

private:
    std::shared_ptr<std::atomic<std::int64_t>> now_;
    std::shared_ptr<std::atomic<std::int64_t>> battle_now_;
    std::ostringstream log_;
    std::unique_ptr<Server> server_;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

/// A real server on loopback with its database in a folder of its own, for tests of the
/// client that only need a server to talk to.
class LoopbackServer {
public:
    LoopbackServer() : server_(test_settings(folder_.path())) {}
    std::uint16_t port() const { return server_.port(); }

private:
    TempFolder folder_;
    RunningServer server_;
};

using pq::test::closed_port;

}  // namespace pq::server::testing
