/*
 * Runs the programs under test as child processes, each with a home folder of its own, and
 * collects what they print. run_program() gives the whole input at once and reads until both
 * outputs end; a Conversation keeps the pipes open, so a test can write a line, wait for an answer
 * and write again. ServerProcess sends the server's log to a file and learns from it when and on
 * which port the server listens. All three start their child through spawn() and must reap it
 * once, after which its process id is no longer used.
 */
#include "support/programs.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace pq::e2e {

namespace {

// Copies this process's environment without the entries that would lead to the user's own files,
// then adds replacements under the given home. Unless the display is kept, the variables that
// select one go too.
std::vector<std::string> child_environment(const Environment& environment) {
    const auto dropped = [&](std::string_view entry) {
        // The equals sign is part of the match, so HOME= does not also drop an entry such as
        // HOMEPAGE=x.
        for (std::string_view name : {"XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "HOME="})
            if (entry.starts_with(name)) return true;
        if (environment.keep_display) return false;
        for (std::string_view name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="})
            if (entry.starts_with(name)) return true;
        return false;
    };
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e)
        if (!dropped(*e)) entries.emplace_back(*e);
    entries.push_back("HOME=" + environment.home.string());
    entries.push_back("XDG_CONFIG_HOME=" + (environment.home / "config").string());
    entries.push_back("XDG_DATA_HOME=" + (environment.home / "data").string());
    return entries;
}

// Builds the null-terminated array that exec-style calls expect. The pointers lead into the given
// strings, which must outlive the array and stay unchanged.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

// A negative in or out leaves the child with this process's own stream. The copies made by dup2
// lose close-on-exec, so they survive into the program while the originals do not.
pid_t spawn(const std::filesystem::path& program, std::vector<std::string> arguments, const Environment& environment,
            int in, int out, int err, const std::vector<int>& close_in_child) {
    // By convention the first argument is the program's own name.
    arguments.insert(arguments.begin(), program.string());
    std::vector<std::string> env = child_environment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    // These are the parent's pipe ends. A child that held the write end of its own standard input
    // would never see that input end.
    for (const int fd : close_in_child) posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = -1;
    // Both temporary pointer arrays live until the end of this full expression, long enough for
    // the call to read them.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers(arguments).data(),
                                   pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + program.string());
    return pid;
}

}  // namespace

std::vector<nlohmann::json> Finished::json_lines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        try {
            lines.push_back(nlohmann::json::parse(line));
        } catch (const nlohmann::json::exception&) {
            // A bad line, an empty one included, fails the test but does not stop the lines after
            // it from being parsed.
            ADD_FAILURE() << "not a JSON line: " << line;
        }
    }
    return lines;
}

Finished run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const Environment& environment, std::string_view input, std::chrono::seconds limit) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");  // close-on-exec: no other child may hold them open
    const pid_t pid = spawn(program, arguments, environment, in[0], out[1], err[1], {in[1], out[0], err[0]});
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The script is small: it fits the pipe, so writing it whole cannot block.
    if (!input.empty() && ::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        ADD_FAILURE() << "the script did not fit the pipe";
    ::close(in[1]);

    Finished finished;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Both outputs are watched together: reading one to its end first could leave the child
    // blocked on a full pipe for the other.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&finished.out, &finished.err};
    int open = 2;
    while (open > 0) {
        // The time left is worked out anew on each turn, so the limit bounds the whole run and not
        // each silence.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(fds, 2, static_cast<int>(left.count())) <= 0) {
            ::kill(pid, SIGKILL);
            ADD_FAILURE() << program.filename() << " did not end in " << limit.count() << " s";
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            // A hang-up can be reported while data is still buffered, so the pipe is closed only
            // once a read brings nothing more.
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            ::close(fds[i].fd);
            // poll skips negative descriptors, so the array keeps its two places and sinks still
            // matches by index.
            fds[i].fd = -1;
            --open;
        }
    }
    // Pipes are still open here only when the time ran out.
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit codes are 0 to 255, so -1 stands apart as the mark of a child ended by a signal.
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

Conversation::Conversation(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const Environment& environment) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");  // close-on-exec: no other child may hold them open
    pid_ = spawn(program, arguments, environment, in[0], out[1], err[1], {in[1], out[0], err[0]});
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
}

// After finish() the process id is -1, and nothing is signalled or waited for; a conversation
// abandoned midway is killed here.
Conversation::~Conversation() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {in_, out_, err_})
        if (fd >= 0) ::close(fd);
}

void Conversation::say(std::string_view line) {
    const std::string text = std::string(line) + "\n";
    if (in_ < 0 || ::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        ADD_FAILURE() << "cannot say \"" << line << "\"";
}

// Waits once and takes at most one buffer from each output. False means both outputs have ended; a
// wait that brought nothing still gives true, so callers keep their own deadline.
bool Conversation::read_some(std::chrono::milliseconds timeout) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (out_ < 0 && err_ < 0) return false;
    if (::poll(fds, 2, static_cast<int>(timeout.count())) <= 0) return true;
    int* ends[2] = {&out_, &err_};
    for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
        if (got <= 0) {
            ::close(fds[i].fd);
            *ends[i] = -1;
            continue;
        }
        if (i == 1) {
            err_text_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        out_text_.append(buffer, static_cast<std::size_t>(got));
        pending_.append(buffer, static_cast<std::size_t>(got));
        // A read may stop in the middle of a line. Only text up to a newline is parsed, and the
        // remainder waits in pending_ for the next read.
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            try {
                lines_.push_back(nlohmann::json::parse(pending_.substr(0, end)));
            } catch (const nlohmann::json::exception&) {
                ADD_FAILURE() << "not a JSON line: " << pending_.substr(0, end);
            }
            pending_.erase(0, end + 1);
        }
    }
    return out_ >= 0 || err_ >= 0;
}

nlohmann::json Conversation::await(const Wanted& wanted, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        // The position is kept between calls and moves past the match and whatever came before it.
        // With lines A, B, C, awaiting B leaves C next, and a later wait for A fails.
        for (; awaited_ < lines_.size(); ++awaited_)
            if (wanted(lines_[awaited_])) return lines_[awaited_++];
        // Checked after the scan, so lines already read are considered even when the time is up.
        if (std::chrono::steady_clock::now() >= deadline) break;
        if (!read_some(std::chrono::milliseconds(50)) && awaited_ == lines_.size()) break;
    }
    ADD_FAILURE() << "the line waited for did not come; the output:\n" << out_text_ << "\nstandard error:\n" << err_text_;
    return nullptr;
}

Finished Conversation::finish(std::chrono::seconds limit) {
    // Closing the pipe is how the program learns that its input has ended. The member becomes -1
    // so that the destructor does not close the descriptor again.
    if (in_ >= 0) ::close(std::exchange(in_, -1));
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (read_some(std::chrono::milliseconds(50))) {
        if (std::chrono::steady_clock::now() < deadline) continue;
        ::kill(pid_, SIGKILL);
        ADD_FAILURE() << "the program did not end in " << limit.count() << " s";
        break;
    }
    Finished finished;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // The id is given up once reaped: the system may hand it to another process, which the
    // destructor would then kill.
    pid_ = -1;
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.out = out_text_;
    finished.err = err_text_;
    return finished;
}

// An empty database name places the database in the folder, beside the settings and the log.
ServerProcess::ServerProcess(const std::filesystem::path& folder, std::uint16_t port, std::string settings,
                             std::string database)
    : folder_(folder),
      database_(database.empty() ? folder / "server.sqlite3" : std::filesystem::path(database)),
      settings_(std::move(settings)),
      port_(port) {
    start();
}

void ServerProcess::start() {
    const auto config = folder_ / "server-settings.json";
    // The extra settings are bare JSON members without braces: "a": 1 is joined on after a comma,
    // before the closing brace.
    std::ofstream(config) << R"({"argon2_opslimit": 1, "argon2_memlimit": 8192, "hash_threads": 1, "registrations_per_address": 1000000)"
                          << (settings_.empty() ? "" : ", " + settings_) << "}";
    // The log goes to a file: a pipe nobody reads any longer would fill and stall the server.
    const auto log = folder_ / "server.log";
    // Truncating matters when the server is started again in the same folder: an old listening
    // line would otherwise be taken for the new server's.
    const int log_fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int null_in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (log_fd < 0 || null_in < 0) throw std::runtime_error("cannot open the server's log");
    pid_ = spawn(server_program,
                 {"--host", "127.0.0.1", "--port", std::to_string(port_), "--db", database_.string(), "--config",
                  config.string()},
                 {folder_ / "server-home"}, null_in, -1, log_fd, {});
    ::close(null_in);
    ::close(log_fd);

    // The server says where it listens once it does.
    constexpr std::string_view listening = "listening on ";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string said;
    while (std::chrono::steady_clock::now() < deadline) {
        said = this->log();
        const auto at = said.find(listening);
        const auto end = at == std::string::npos ? at : said.find('\n', at);
        // The log may be read while a line is half written. Waiting for the newline keeps a port
        // such as 8080 from being read as 80.
        if (end != std::string::npos) {
            const std::string line = said.substr(at, end - at);
            port_ = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
            return;
        }
        // WNOHANG makes this a glance rather than a wait. A match means the child has been reaped,
        // so stop() below must find no id to signal.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;  // it ended without listening; its log says why
            break;
        }
        ::usleep(10'000);
    }
    // When the constructor throws, the destructor does not run, so a server still starting has to
    // be ended here.
    stop();
    throw std::runtime_error("the server did not start: " + said);
}

std::string ServerProcess::log() const { return test::read_file(folder_ / "server.log"); }

ServerProcess::~ServerProcess() { stop(); }

// Asks the server to end and waits, with no time limit, until it has. Gives its exit code, or -1
// if none was running or a signal ended it.
int ServerProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// SIGKILL cannot be caught, so the server ends without any shutdown work of its own, unlike with
// stop().
void ServerProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace pq::e2e
