// The economy's heaviest replies handled through the reply table: a chat line (a flood
// arrives one a tick, and each redraws the 30 log lines) and a market page of 50
// equipment listings (their buttons rebuilt). tick_share_pct is the part of one 20 ms
// fixed tick a reply takes.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_client.hpp"
#include "game/client.hpp"
#include "headless/front_end_settings.hpp"
#include "render/resources.hpp"
#include "support/silent_listener.hpp"

namespace {

using namespace pq;

constexpr int listings = 50;
constexpr double ticks_per_second = 50.0;

std::string fifty_listings() {
    std::string reply = "get_jiaoyi2";
    for (int k = 0; k < listings; ++k) {
        const int fields[] = {1000 + k, (k * 7) % 150, 0, 0, k % 5, k % 5, 0, k % 15};
        reply += '|';
        for (int f = 0; f < 8; ++f) reply += (f ? "[" : "") + std::to_string(fields[f]);
    }
    return reply;
}

/// Runs `reply` through the reply table of a started client for the benchmark's loop.
void handle_repeatedly(benchmark::State& state, const std::string& reply) {
    test::SilentListener server;
    bench::BenchDevice device;
    const app::ClientOptions options = bench::client_options(server.port());
    render::Resources resources(headless::front_end_settings(options.settings, options.assets_dir));
    app::Client client(options, device.device(resources.sprites()));
    client.start();
    app::denglu& game = *client.controller();

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(game.dispatcher.fenxi_get(reply));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double tick_seconds = 1.0 / ticks_per_second;
    state.counters["tick_share_pct"] = 100.0 * spent.count() / static_cast<double>(state.iterations()) / tick_seconds;
}

void BM_ChatLineHandledAndLogRedrawn(benchmark::State& state) {
    handle_repeatedly(state, "chat|<color=#00FF00>刷屏的人</color>|0|一句很长的聊天内容,带着<color=#000000>标签</color>|-1");
}
BENCHMARK(BM_ChatLineHandledAndLogRedrawn)->Unit(benchmark::kMicrosecond);

void BM_FiftyListingsHandledAndDrawn(benchmark::State& state) { handle_repeatedly(state, fifty_listings()); }
BENCHMARK(BM_FiftyListingsHandledAndDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
