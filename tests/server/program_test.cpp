// The panelquest-server program itself: killed hard it loses no account, and a
// termination signal stops it cleanly.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "line_client.hpp"
#include "support/running_server.hpp"

// POSIX leaves this declaration to the program. It is handed to `posix_spawn` so that the server
// inherits the test's environment.
extern char** environ;

namespace pq::server::testing {
namespace {

/// The server program on an ephemeral port, its stderr read through a pipe.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& config, const std::filesystem::path& db) {
        int pipe_ends[2];
        if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, stderr becomes the write end of the pipe. The parent closes its own copy
        // after the spawn; while that stayed open, `read` would never report the end of output
        // after the child's death.
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        const std::string program = PQ_BINARY_DIR "/apps/server/panelquest-server";
        std::vector<std::string> arguments = {program, "--config", config.string(), "--db", db.string(), "--port", "0"};
        std::vector<char*> argv;
        // These pointers refer into `arguments`, which must stay unchanged until the spawn
        // returns.
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe_ends[1]);
        stderr_ = pipe_ends[0];
        // Checked last, so the file actions and the write end are released whether or not the
        // spawn worked.
        if (spawned != 0) throw std::runtime_error("cannot start " + program);
    }

    ~ServerProcess() {
        // `exit_status` sets the pid to -1 once the child is reaped. Without this test, `kill`
        // with -1 would signal every process the test is permitted to signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(stderr_);
    }

    /// Reads stderr until a line holds `text`; returns that line.
    std::optional<std::string> await(std::string_view text) {
        while (true) {
            if (const auto at = output_.find(text, scanned_); at != std::string::npos) {
                const auto start = output_.rfind('\n', at);
                const auto end = output_.find('\n', at);
                // The next call searches from the end of this line, so successive calls find
                // successive lines.
                scanned_ = end == std::string::npos ? output_.size() : end;
                // With no newline before the match, `start` is npos and `end - start - 1` wraps
                // round to `end`, the length of the first line.
                return output_.substr(start == std::string::npos ? 0 : start + 1, end - start - 1);
            }
            pollfd ready{stderr_, POLLIN, 0};
            // The ten seconds limit each wait for more output, not the whole call. End of output
            // gives nullopt as well.
            if (::poll(&ready, 1, 10'000) <= 0) return std::nullopt;
            char buffer[4096];
            const ssize_t got = ::read(stderr_, buffer, sizeof buffer);
            if (got <= 0) return std::nullopt;
            output_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Call it once per process: `await` moves past the line it finds, so a second call would wait
    // for another one.
    std::uint16_t port() {
        const auto line = await("listening on ");
        if (!line) throw std::runtime_error("the server did not start: " + output_);
        return static_cast<std::uint16_t>(std::stoi(line->substr(line->rfind(':') + 1)));
    }

    /// Sends `signal` and returns the exit status.
    int end_with(int signal) {
        ::kill(pid_, signal);
        return exit_status();
    }

    /// Waits for the program to end by itself.
    int exit_status() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // This is the raw wait status; read it with WIFEXITED, WIFSIGNALED and the like.
        return status;
    }

private:
    pid_t pid_ = -1;
    int stderr_ = -1;
    std::string output_;
    std::size_t scanned_ = 0;
};

TEST(ServerProgram, AKilledServerLosesNoAccountAndATerminatedOneStopsCleanly) {
    TempFolder folder;
    const auto config = folder.write("settings.json", R"({"argon2_opslimit": 1, "argon2_memlimit": 8192})");
    // The folder "data" does not exist yet, so the program has to create it.
    const auto db = folder.path() / "data" / "server.sqlite3";

    {
        ServerProcess first(config, db);
        LineClient player(first.port());
        player.send("zhuce|keeper|pw|1.3");
        // The kill comes after this reply, so the account must already be on disk when the reply
        // is sent.
        ASSERT_EQ(player.next(), "zhuce");
        const int status = first.end_with(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status));
    }

    ServerProcess second(config, db);
    LineClient player(second.port());
    player.send("login|keeper|pw|1.3");
    const auto login = player.next();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->starts_with("login|")) << *login;
    EXPECT_TRUE(second.await("accepted"));

    const int status = second.end_with(SIGTERM);
    // A normal exit shows that SIGTERM was handled; the signal's default action would end the
    // process as signalled.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(player.closed_within());
}

TEST(ServerProgram, RefusesAnUnknownSetting) {
    TempFolder folder;
    // Close to the real `idle_timeout_ms`, so a misspelt name must be reported rather than
    // ignored.
    const auto config = folder.write("settings.json", R"({"idle_timeout": 5})");
    ServerProcess server(config, folder.path() / "server.sqlite3");
    const auto line = server.await("unknown setting");
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("\"idle_timeout\""), std::string::npos);
    // No signal is sent: the program must end by itself, with status 2.
    const int status = server.exit_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace pq::server::testing
