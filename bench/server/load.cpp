// panelquest-load: opens N connections to a server, registers and signs in each, then
// keeps every one sending a light request and heartbeats for S seconds, and prints the
// requests per second with their p50 and p99 latency. With --key-value it sends inline
// PING to a key-value server instead, the same way, so both are measured by one generator.
// --threads spreads the players over several threads, so the generator is not the limit.
// --source binds every connection to one local address (127.0.0.2, say), so several
// generators against one host are not limited by one address's ports.
// --idle keeps the signed-in players connected and beating only, for the memory they take.
// With --hunt each starts idle hunting instead (all in one instant, or at random within
// --spread seconds) and the tool prints how steadily the action lines came (their
// distance from one pace step after the line before); with --server-pid it also prints
// the server's CPU share and resident memory over the measured phase. With --chat the
// first --speakers K players (1) each say a line every 3 s and every player times the chat
// lines it hears from their send (several generators on one machine share the clock, so
// a speaker's line heard through another server of the world is timed too).
#include <unistd.h>

#include <asio.hpp>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "load_client.hpp"
#include "net/wire.hpp"

namespace {

struct Options {
    std::string host = "127.0.0.1";
    std::string source;  ///< empty: the system picks the local address
    int port = 10005;
    int connections = 100;
    int seconds = 10;
    int threads = 1;
    bool idle = false;
    bool hunt = false;
    bool chat = false;
    int speakers = 1;    ///< in a chat run, how many of the players speak
    int server_pid = 0;  ///< when given, its CPU share and memory are read from /proc
    int warmup = 10;     ///< seconds of hunting before the pacing is measured
    int spread = 0;      ///< hunters press start at random within this many seconds
    pq::load::Target target = pq::load::Target::panelquest;
    bool help = false;
};

constexpr const char* usage =
    "usage: panelquest-load [--host ADDRESS] [--port PORT] [--source ADDRESS] [--connections N]\n"
    "                      [--seconds S] [--threads T] [--key-value] [--idle] [--hunt] [--warmup S]\n"
    "                      [--spread S] [--chat] [--speakers K] [--server-pid PID]\n"
    "  --host ADDRESS     the server's address (default 127.0.0.1)\n"
    "  --port PORT        its port (default 10005)\n"
    "  --source ADDRESS   bind every connection to this local address (127.0.0.2, say)\n"
    "  --connections N    players, each with an account of its own (default 100)\n"
    "  --seconds S        how long to measure (default 10)\n"
    "  --threads T        threads driving the players (default 1)\n"
    "  --key-value        send inline PING to a key-value server instead, the same way\n"
    "  --idle             keep the players signed in and beating only\n"
    "  --hunt             every player hunts; prints how steadily the battle lines came\n"
    "  --warmup S         seconds of hunting before the measuring starts (default 10)\n"
    "  --spread S         hunters press start at random within S seconds (default 0)\n"
    "  --chat             the first K players say a line every 3 s; every player times its arrival\n"
    "  --speakers K       how many players speak with --chat (default 1)\n"
    "  --server-pid PID   also print that server's CPU share and resident memory\n"
    "  --help             this text\n";

/// User and system CPU seconds of a process so far.
double cpu_seconds(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);  // utime, stime
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The resident memory of a process, in MiB.
double rss_mib(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--key-value") {
            options.target = pq::load::Target::key_value;
            continue;
        }
        if (option == "--idle") {
            options.idle = true;
            continue;
        }
        if (option == "--hunt") {
            options.hunt = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        if (option == "--chat") {
            options.chat = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string_view value = argv[++i];
        int number = 0;
        if (option == "--host") {
            options.host = value;
        } else if (option == "--source") {
            options.source = value;
        } else if (!pq::net::parse_int(value, number) || number < (option == "--spread" || option == "--speakers" ? 0 : 1)) {
            return false;
        } else if (option == "--speakers") {
            options.speakers = number;
        } else if (option == "--port" && number <= 65535) {
            options.port = number;
        } else if (option == "--connections") {
            options.connections = number;
        } else if (option == "--seconds") {
            options.seconds = number;
        } else if (option == "--threads" && number <= 256) {
            options.threads = number;
        } else if (option == "--warmup") {
            options.warmup = number;
        } else if (option == "--spread") {
            options.spread = number;
        } else if (option == "--server-pid") {
            options.server_pid = number;
        } else {
            return false;
        }
    }
    return true;
}

/// Account names unique to this run and short enough for the default name limit.
std::string run_prefix() {
    std::random_device random;
    char prefix[16];
    // Always eight characters, such as ld00002a; the mask keeps the number to six hex digits.
    std::snprintf(prefix, sizeof prefix, "ld%06x", random() & 0xFFFFFF);
    return prefix;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << usage;
        return 2;
    }
    if (options.help) {
        std::cout << usage;
        return 0;
    }

    pq::load::Run shared;
    shared.target = options.target;
    shared.idle = options.idle;
    shared.hunt = options.hunt;
    shared.chat = options.chat;
    double cpu_at_start = 0;
    try {
        asio::io_context io;
        asio::ip::tcp::resolver resolver(io);
        shared.server = *resolver.resolve(options.host, std::to_string(options.port)).begin();
        if (!options.source.empty()) shared.source = asio::ip::make_address(options.source);
    } catch (const std::exception& error) {
        std::cerr << "panelquest-load: " << error.what() << '\n';
        return 1;
    }

    // Each thread drives its share of the players on a loop of its own, with its own
    // figures, summed at the end.
    struct Worker {
        asio::io_context io{1};
        // Its players wait idle for the others to sign in: the loop must not end then.
        asio::executor_work_guard<asio::io_context::executor_type> until_go = asio::make_work_guard(io);
        pq::load::Run run;
        std::vector<std::shared_ptr<pq::load::LoadClient>> clients;
    };
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < options.threads; ++i) {
        workers.push_back(std::make_unique<Worker>());
        workers.back()->run = shared;
    }

    std::atomic<int> waiting = options.connections;
    std::atomic<int> signed_in = 0;
    const auto sign_in_started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration sign_in_took{};
    // Everybody is in: the measured phase starts for all at once.
    auto start_phase = [&] {
        sign_in_took = std::chrono::steady_clock::now() - sign_in_started;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
        const auto measure_from = std::chrono::steady_clock::now() + std::chrono::seconds(options.warmup);
        if (options.server_pid > 0) cpu_at_start = cpu_seconds(options.server_pid);
        for (auto& worker : workers) {
            asio::post(worker->io, [&worker = *worker, deadline, measure_from, spread = options.spread] {
                worker.run.deadline = deadline;
                worker.run.measure_from = measure_from;
                std::mt19937 dice(std::random_device{}());
                std::uniform_int_distribution<int> start_at(0, spread * 1000);
                for (auto& client : worker.clients) client->go(std::chrono::milliseconds(start_at(dice)));
                worker.until_go.reset();
            });
        }
    };
    const std::string prefix = run_prefix();
    for (int i = 0; i < options.connections; ++i) {
        Worker& worker = *workers[static_cast<std::size_t>(i % options.threads)];
        worker.clients.push_back(std::make_shared<pq::load::LoadClient>(
            worker.io, worker.run, prefix + "_" + std::to_string(i), [&](bool ok) {
                signed_in += ok ? 1 : 0;
                if (--waiting == 0) start_phase();
            }));
        if (options.chat && i < options.speakers) worker.clients.back()->make_speaker();
    }
    std::vector<std::thread> threads;
    for (auto& worker : workers) {
        threads.emplace_back([&worker = *worker] {
            for (auto& client : worker.clients) client->start();
            worker.io.run();
        });
    }
    for (auto& thread : threads) thread.join();
    // The measured phase ended when the last client closed.
    const double server_cpu = options.server_pid > 0 ? cpu_seconds(options.server_pid) - cpu_at_start : 0;

    pq::load::Run run;
    for (auto& worker : workers) {
        run.sign_in.merge(worker->run.sign_in);
        run.requests.merge(worker->run.requests);
        run.jitter.merge(worker->run.jitter);
        run.chat_latency.merge(worker->run.chat_latency);
        run.battles += worker->run.battles;
        run.actions += worker->run.actions;
        run.heartbeats += worker->run.heartbeats;
        run.failures += worker->run.failures;
    }
    const double sign_in_seconds = std::chrono::duration<double>(sign_in_took).count();
    std::printf("connections %d, signed in %d in %.2f s (p50 %.1f ms, p99 %.1f ms)\n", options.connections,
                signed_in.load(), sign_in_seconds, run.sign_in.percentile_ms(0.50), run.sign_in.percentile_ms(0.99));
    std::printf("requests %zu in %d s: %.0f requests/s, p50 %.2f ms, p99 %.2f ms; heartbeats %zu, failures %zu\n",
                run.requests.count(), options.seconds,
                static_cast<double>(run.requests.count()) / options.seconds, run.requests.percentile_ms(0.50),
                run.requests.percentile_ms(0.99), run.heartbeats, run.failures);
    if (options.hunt) {
        std::printf("hunting: %zu battles, %zu action lines in %d s; action pacing jitter after %d s p50 %.1f ms, "
                    "p99 %.1f ms\n",
                    run.battles, run.actions, options.seconds, options.warmup, run.jitter.percentile_ms(0.50),
                    run.jitter.percentile_ms(0.99));
    }
    if (options.chat) {
        std::printf("chat: %zu lines heard after %d s; fan-out latency p50 %.2f ms, p99 %.2f ms\n",
                    run.chat_latency.count(), options.warmup, run.chat_latency.percentile_ms(0.50),
                    run.chat_latency.percentile_ms(0.99));
    }
    if (options.server_pid > 0) {
        std::printf("server: %.0f%% of one core over the measured phase, resident memory %.0f MiB\n",
                    100.0 * server_cpu / options.seconds, rss_mib(options.server_pid));
    }
    return run.failures == 0 ? 0 : 1;
}
