#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pq::e2e {

/// The programs as the build made them.
inline const std::filesystem::path client_program = PQ_BINARY_DIR "/apps/client/panelquest";
inline const std::filesystem::path server_program = PQ_BINARY_DIR "/apps/server/panelquest-server";

/// The test's environment: the user's folders moved into `home` (so no real settings or
/// preferences are read), and no display unless `display` is kept.
struct Environment {
    std::filesystem::path home;
    bool keep_display = false;
};

/// A program run to its end.
struct Finished {
    int status = -1;          ///< the exit status; -1 when it was killed or died of a signal
    std::string out;
    std::string err;

    /// Each line of standard output read as JSON; a line that is not JSON fails the test.
    std::vector<nlohmann::json> json_lines() const;
};

/// Runs `program` with `arguments`, `input` on its standard input, until it ends or
/// `limit` passes (then it is killed).
Finished run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const Environment& environment, std::string_view input = {},
                     std::chrono::seconds limit = std::chrono::seconds(60));

/// The game server program on a port of the system's choosing, its database and its
/// settings (Argon2 at its minimum cost) in `folder`. Stopped with SIGTERM at the end.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& folder);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t port() const { return port_; }
    /// "127.0.0.1:PORT", as the client's --server takes it.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    void stop();

    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace pq::e2e
