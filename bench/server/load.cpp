// panelquest-load: opens N connections to a server, registers and signs in each, then
// keeps every one sending a light request and heartbeats for S seconds, and prints the
// requests per second with their p50 and p99 latency. With --key-value it sends inline
// PING to a key-value server instead, the same way, so both are measured by one generator.
// --threads spreads the players over several threads, so the generator is not the limit.
// --idle keeps the signed-in players connected and beating only, for the memory they take.
#include <asio.hpp>
#include <atomic>
#include <cstdio>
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
    int port = 10005;
    int connections = 100;
    int seconds = 10;
    int threads = 1;
    bool idle = false;
    pq::load::Target target = pq::load::Target::panelquest;
};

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
        if (i + 1 >= argc) return false;
        const std::string_view value = argv[++i];
        int number = 0;
        if (option == "--host") {
            options.host = value;
        } else if (!pq::net::parse_int(value, number) || number < 1) {
            return false;
        } else if (option == "--port" && number <= 65535) {
            options.port = number;
        } else if (option == "--connections") {
            options.connections = number;
        } else if (option == "--seconds") {
            options.seconds = number;
        } else if (option == "--threads" && number <= 256) {
            options.threads = number;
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
    std::snprintf(prefix, sizeof prefix, "ld%06x", random() & 0xFFFFFF);
    return prefix;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: panelquest-load [--host ADDRESS] [--port PORT] [--connections N] [--seconds S] [--threads T] [--key-value] [--idle]\n";
        return 2;
    }

    pq::load::Run shared;
    shared.target = options.target;
    shared.idle = options.idle;
    try {
        asio::io_context io;
        asio::ip::tcp::resolver resolver(io);
        shared.server = *resolver.resolve(options.host, std::to_string(options.port)).begin();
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
        for (auto& worker : workers) {
            asio::post(worker->io, [&worker = *worker, deadline] {
                worker.run.deadline = deadline;
                for (auto& client : worker.clients) client->go();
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
    }
    std::vector<std::thread> threads;
    for (auto& worker : workers) {
        threads.emplace_back([&worker = *worker] {
            for (auto& client : worker.clients) client->start();
            worker.io.run();
        });
    }
    for (auto& thread : threads) thread.join();

    pq::load::Run run;
    for (auto& worker : workers) {
        run.sign_in.merge(worker->run.sign_in);
        run.requests.merge(worker->run.requests);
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
    return run.failures == 0 ? 0 : 1;
}
