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

#include <random>
#include <thread>

#include "line_client.hpp"
#include "server/storage/database.hpp"
#include "support/running_server.hpp"
#include "test_player.hpp"

// These tests run the built server as a child process and judge it by its replies, its stderr, its
// exit status and the database it leaves behind. A helper class spawns the program, gathers its
// stderr through a pipe and reaps it. Each test writes its settings first, then waits for a log
// line: the port must be read from the log before a client can connect. Where a test restarts the
// server, the runs share one database file, so the next run shows what the previous one had
// stored.
extern char** environ;

namespace pq::server::testing {
namespace {

/// The server program on an ephemeral port, its stderr read through a pipe.
class ServerProcess {
public:
    // The parent's copy of the write end is closed after the spawn. While it stayed open, reading
    // the pipe would never report end of file, even with the program gone.
    ServerProcess(const std::filesystem::path& config, const std::filesystem::path& db) {
        int pipe_ends[2];
        if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        const std::string program = PQ_BINARY_DIR "/apps/server/panelquest-server";
        std::vector<std::string> arguments = {program, "--config", config.string(), "--db", db.string(), "--port", "0"};
        // posix_spawn takes mutable pointers ending in a null. They point into the strings of
        // `arguments`, which must therefore stay unchanged until the call returns.
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe_ends[1]);
        stderr_ = pipe_ends[0];
        if (spawned != 0) throw std::runtime_error("cannot start " + program);
    }

    // The check on pid_ matters: once the child is reaped pid_ is -1, and kill with -1 would
    // signal every process this user may signal.
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(stderr_);
    }

    /// Reads stderr until a line holds `text`; returns that line.
    std::optional<std::string> await(std::string_view text) {
        while (true) {
            // Text already held is searched before reading more, since one read can bring several
            // lines.
            if (const auto at = output_.find(text, scanned_); at != std::string::npos) {
                const auto start = output_.rfind('\n', at);
                const auto end = output_.find('\n', at);
                // The next search starts at the end of this line, so lines before it can't be
                // found any more: callers must await lines in the order they are logged.
                scanned_ = end == std::string::npos ? output_.size() : end;
                // On the first line `start` is npos, and the unsigned sum wraps round: end - npos
                // - 1 is just `end`, the length of that line.
                return output_.substr(start == std::string::npos ? 0 : start + 1, end - start - 1);
            }
            pollfd ready{stderr_, POLLIN, 0};
            // The ten seconds apply to each wait for output, not to the whole search.
            if (::poll(&ready, 1, 10'000) <= 0) return std::nullopt;
            char buffer[4096];
            const ssize_t got = ::read(stderr_, buffer, sizeof buffer);
            // Zero means end of file: the write end is closed, normally because the program has
            // ended.
            if (got <= 0) return std::nullopt;
            output_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    std::uint16_t port() {
        const auto line = await("listening on ");
        if (!line) throw std::runtime_error("the server did not start: " + output_);
        // Takes the digits after the last colon, so a line ending in ":4321" gives 4321.
        return static_cast<std::uint16_t>(std::stoi(line->substr(line->rfind(':') + 1)));
    }

    /// Sends `signal` and returns the exit status.
    int end_with(int signal) {
        ::kill(pid_, signal);
        return exit_status();
    }

    /// Waits for the program to end by itself.
    int exit_status() {
        // The raw wait status is returned; callers take it apart with WIFEXITED, WEXITSTATUS or
        // WIFSIGNALED.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The number may be reused once the child is reaped, so the destructor must not signal it
        // again.
        pid_ = -1;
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
    const auto db = folder.path() / "data" / "server.sqlite3";

    {
        ServerProcess first(config, db);
        LineClient player(first.port());
        player.send("zhuce|keeper|pw|1.3");
        ASSERT_EQ(player.next(), "zhuce");
        // SIGKILL cannot be caught, so no shutdown code runs. The account must already be stored
        // when the reply to the registration arrives.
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
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(player.closed_within());
}

TEST(ServerProgram, ABrokenContentFileStopsItWithTheFileAndTheEntry) {
    TempFolder folder;
    // Zero is just below the permitted range of 1 to 40.
    write_profile_file(folder / "profile", "heroes.json", [](nlohmann::json& heroes) { heroes["roster_cap"] = 0; });
    const auto config = folder.write("settings.json", R"({"content_profile": ")" + (folder / "profile").string() + "\"}");
    ServerProcess server(config, folder.path() / "server.sqlite3");
    const auto line = server.await("heroes.json");
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("roster_cap: must lie between 1 and 40"), std::string::npos) << *line;
    const int status = server.exit_status();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Star-ups and sales sent in a burst, the server killed at a random moment of it, ten
// times: each one happened whole or not at all, and every one answered is kept.
TEST(ServerProgram, AKillDuringStarUpsAndSalesLeavesEachWholeOrUndone) {
    TempFolder folder;
    write_profile_file(folder / "profile", "starter.json", [](nlohmann::json& starter) {
        starter["heroes"] = nlohmann::json::array();
        for (int i = 0; i < 12; ++i) starter["heroes"].push_back({{"kind", 0}, {"grade", 0}, {"formation", 0}});
        for (int i = 0; i < 12; ++i) starter["heroes"].push_back({{"kind", 4}, {"grade", 0}, {"formation", 0}});
        starter["equipment"] = nlohmann::json::array();
        for (int i = 0; i < 30; ++i) starter["equipment"].push_back({{"level", 1}, {"quality", 0}, {"kind", 0}, {"worn", 0}});
    });
    const auto config = folder.write("settings.json", R"({"argon2_opslimit": 1, "argon2_memlimit": 8192, "content_profile": ")" +
                                                          (folder / "profile").string() + "\"}");
    const auto db_file = folder.path() / "server.sqlite3";
    // These must match the content profile, as the gold check below is computed from them.
    constexpr std::int64_t start_gold = 5000, piece_price = 15, star_up_price = 500;
    // The seed is fixed, so the delays repeat from run to run; where in the burst the kill lands
    // still depends on timing.
    std::mt19937 random(77);
    int answered_sales = 0, answered_star_ups = 0;

    for (int cycle = 0; cycle < 10; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        std::vector<std::int64_t> kind0, kind4, pieces;
        {
            Database db(db_file, {});
            if (cycle > 0) {
                Statement check = db.prepare("PRAGMA integrity_check");
                Rows rows = check.query();
                ASSERT_TRUE(rows.next());
                EXPECT_EQ(rows.text(0), "ok");
            }
            if (cycle > 0) {
                // Whatever was cut short: gold, heroes and pieces still tell one story.
                Statement sums = db.prepare(
                    "SELECT (SELECT gold FROM wallets), (SELECT COUNT(*) FROM heroes), (SELECT COALESCE(SUM(grade), 0)"
                    " FROM heroes), (SELECT COUNT(*) FROM equipment)");
                Rows rows = sums.query();
                ASSERT_TRUE(rows.next());
                const std::int64_t gold = rows.integer(0), heroes = rows.integer(1), steps = rows.integer(2),
                                   left = rows.integer(3);
                // A star-up uses up two heroes and raises a third by one grade, so the sum of
                // grades counts the star-ups. After 2 star-ups and 5 sales there are 24 - 4 = 20
                // heroes and 5000 + 75 - 1000 = 4075 gold.
                EXPECT_EQ(heroes, 24 - 2 * steps);
                EXPECT_EQ(gold, start_gold + piece_price * (30 - left) - star_up_price * steps);
                // At least, not equal: a change may be stored and the server killed before its
                // answer gets out.
                EXPECT_GE(30 - left, answered_sales);
                EXPECT_GE(steps, answered_star_ups);
            }
            if (cycle > 0) {
                // Heroes already raised are left out, while materials of a request that was undone
                // come back for another try.
                Statement heroes = db.prepare("SELECT id, kind FROM heroes WHERE grade = 0 ORDER BY id");
                Rows rows = heroes.query();
                while (rows.next()) (rows.integer(1) == 0 ? kind0 : kind4).push_back(rows.integer(0));
                Statement equipment = db.prepare("SELECT id FROM equipment ORDER BY id");
                Rows listed = equipment.query();
                while (listed.next()) pieces.push_back(listed.integer(0));
            }
        }
        ServerProcess server(config, db_file);
        const std::uint16_t port = server.port();
        TestPlayer player(port, "keeper", cycle == 0 ? TestPlayer::Account::register_first : TestPlayer::Account::existing);
        if (cycle == 0) {
            // On a fresh database the ids follow the order of the starter file: 1 to 12 are kind
            // 0, 13 to 24 kind 4.
            for (std::int64_t id = 1; id <= 12; ++id) kind0.push_back(id);
            for (std::int64_t id = 13; id <= 24; ++id) kind4.push_back(id);
            for (std::int64_t id = 1; id <= 30; ++id) pieces.push_back(id);
        }
        // A burst of one star-up and three sales per round, as far as the materials go.
        std::string burst;
        const auto with_pair = [&](const std::string& request) { return request + "|" + player.sjs() + "|" + player.szzz() + ";"; };
        for (std::size_t round = 0; round < 3; ++round) {
            if (kind0.size() >= 2 && !kind4.empty()) {
                // Materials are taken from the back and dropped at once, so no id is used twice in
                // a burst. The first cycle sends heroes 12, 11 and 24, then 10, 9 and 23.
                burst += with_pair("shengxing_send|" + std::to_string(kind0.back()) + "|" +
                                   std::to_string(kind0[kind0.size() - 2]) + "|" + std::to_string(kind4.back()));
                kind0.resize(kind0.size() - 2);
                kind4.pop_back();
            }
            for (int sale = 0; sale < 3 && !pieces.empty(); ++sale) {
                burst += with_pair("chushou|" + std::to_string(pieces.back()));
                pieces.pop_back();
            }
        }
        player.line().send_raw(burst);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        server.end_with(SIGKILL);
        // Answers that reached the socket before the kill can still be read, and they count
        // towards the next cycle's check.
        while (const auto reply = player.line().next(std::chrono::milliseconds(200))) {
            if (*reply == "chushou") ++answered_sales;
            if (*reply == "shengxing_send") ++answered_star_ups;
        }
    }
}

TEST(ServerProgram, RefusesAnUnknownSetting) {
    TempFolder folder;
    const auto config = folder.write("settings.json", R"({"idle_timeout": 5})");
    ServerProcess server(config, folder.path() / "server.sqlite3");
    const auto line = server.await("unknown setting");
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("\"idle_timeout\""), std::string::npos);
    const int status = server.exit_status();
    ASSERT_TRUE(WIFEXITED(status));
    // A bad setting ends with 2, a broken content file with 1.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace pq::server::testing
