#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pq::e2e {

/// The programs as the build made them.
inline const std::filesystem::path client_program = PQ_BINARY_DIR "/apps/client/panelquest";
inline const std::filesystem::path server_program = PQ_BINARY_DIR "/apps/server/panelquest-server";
inline const std::filesystem::path admin_program = PQ_BINARY_DIR "/apps/admin/panelquest-admin";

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

/// A program that runs while the test talks to it: lines go to its standard input as the
/// test says them, and its standard output is read as JSON lines as they come.
class Conversation {
public:
    using Wanted = std::function<bool(const nlohmann::json& line)>;

    Conversation(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const Environment& environment);
    /// Kills the program if it still runs.
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    /// Writes `line` and a line break to its standard input.
    void say(std::string_view line);
    /// Reads until a line for which `wanted` holds, after the one the last call returned,
    /// and returns it; fails the test and returns null when none came within `limit` or
    /// the program ended first.
    nlohmann::json await(const Wanted& wanted, std::chrono::seconds limit = std::chrono::seconds(60));
    /// Every JSON line read so far.
    const std::vector<nlohmann::json>& lines() const { return lines_; }
    /// Closes its standard input and waits for it to end; what it wrote to standard error.
    Finished finish(std::chrono::seconds limit = std::chrono::seconds(60));

private:
    /// Reads what is there within `timeout`; false once both outputs are closed.
    bool read_some(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string out_text_, err_text_, pending_;
    std::vector<nlohmann::json> lines_;
    std::size_t awaited_ = 0;  ///< the lines before this one were looked at by await
};

/// The game server program, its database and its settings (Argon2 at its minimum cost)
/// in `folder`, on `port` (0: one of the system's choosing). Stopped with SIGTERM at the
/// end; started again on the same folder and port it finds what it wrote before.
/// `settings` adds to (or overrides) those settings, e.g. a faster battle clock.
class ServerProcess {
public:
    /// `settings` are more members of the settings file, as JSON: `"starting_level": 30`.
    /// `database` is the `--db` to pass; empty: an SQLite file in `folder`.
    explicit ServerProcess(const std::filesystem::path& folder, std::uint16_t port = 0, std::string settings = {},
                           std::string database = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t port() const { return port_; }
    /// "127.0.0.1:PORT", as the client's --server takes it.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::filesystem::path& database() const { return database_; }

    /// Ends it with SIGTERM, as an operator stops it; its log says it stopped. Returns its
    /// exit status (-1 when it was not running or did not exit by itself).
    int stop();
    /// Ends it with SIGKILL at once, as a crash or a power cut would.
    void kill();
    /// Starts it again on the same folder and port.
    void start();
    /// What it logged since it last started.
    std::string log() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path database_;  ///< the SQLite file or the PostgreSQL URL
    std::string settings_;
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace pq::e2e
