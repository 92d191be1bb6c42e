// The equipment listing as the server sends it after sign-in, 40 pieces (five worn by the
// hero, five by the pet, thirty in the bag), handled through the reply table: the records
// decoded and the page rebuilt, slots and bag rows. tick_share_pct is the part of one 20 ms
// fixed tick it takes.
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

constexpr int pieces = 40;
constexpr double ticks_per_second = 50.0;

/// "getwuqi", the 40 records, then the part that is no record.
std::string forty_piece_listing() {
    std::string reply = "getwuqi";
    for (int k = 0; k < pieces; ++k) {
        const int wid = k % 5;
        const int shiyong = k < 5 ? wid + 1 : k < 10 ? -(wid + 1) : 0;
        const int fields[] = {1000 + k, (k * 7) % 150, k % 3 == 0, shiyong, k % 5, wid, k % 2, k % 15};
        reply += '|';
        for (int f = 0; f < 8; ++f) reply += (f ? "[" : "") + std::to_string(fields[f]);
    }
    return reply + "|";
}

void BM_EquipmentListingHandledAndDrawn(benchmark::State& state) {
    test::SilentListener server;
    bench::BenchDevice device;
    const app::ClientOptions options = bench::client_options(server.port());
    render::Resources resources(headless::front_end_settings(options.settings, options.assets_dir));
    app::Client client(options, device.device(resources.sprites()));
    client.start();
    app::denglu& game = *client.controller();
    const std::string reply = forty_piece_listing();

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(game.dispatcher.fenxi_get(reply));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double tick_seconds = 1.0 / ticks_per_second;
    state.counters["tick_share_pct"] = 100.0 * spent.count() / static_cast<double>(state.iterations()) / tick_seconds;
}
BENCHMARK(BM_EquipmentListingHandledAndDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
