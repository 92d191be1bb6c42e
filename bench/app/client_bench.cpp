// The client's own screens drawn off-screen: the frame time of the whole game screen as a
// signed-in player sees it, and the start-up from nothing to the first drawn frame (fonts
// and images, the client, the game scene loaded, woken and started, one frame). Both report
// the process's peak memory. PQ_BENCH_PICTURE=file.png also writes the game screen drawn.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "app/ids.hpp"
#include "bench_client.hpp"
#include "headless/front_end_settings.hpp"
#include "render/offscreen.hpp"
#include "render/resources.hpp"
#include "support/silent_listener.hpp"
#include "ui/visibility.hpp"

namespace {

using namespace pq;
using bench::BenchDevice;
using bench::client_options;
using bench::peak_rss_mib;
using test::SilentListener;

render::RenderSettings render_settings(const app::ClientOptions& options) {
    return headless::front_end_settings(options.settings, options.assets_dir);
}

/// The game screen as after signing in: the game panel shown, the sign-in panel gone.
void show_game_panel(app::Client& client) {
    engine::Scene& scene = *client.scene();
    ui::Xianshi_image_dis(scene.at(app::sign_in_panel), 0);
    ui::Xianshi_image_dis(scene.at(app::game_panel), 1);
}

int node_count(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.children()) count += node_count(*child);
    return count;
}

void BM_DrawGameScene(benchmark::State& state) {
    SilentListener server;
    BenchDevice device;
    const app::ClientOptions options = client_options(server.port());
    const render::RenderSettings settings = render_settings(options);
    render::Resources resources(settings);
    app::Client client(options, device.device(resources.sprites()));
    client.start();
    show_game_panel(client);
    client.clock().step_frame(30);  // let the start-up fades end

    render::OffscreenTarget target(resources, settings.window);
    engine::Node& root = client.scene()->root();
    target.draw(root);  // the first frame makes the textures
    if (const char* picture = std::getenv("PQ_BENCH_PICTURE")) render::write_png(target.surface(), picture);
    for (auto _ : state) target.draw(root);
    state.counters["nodes"] = node_count(root);
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}
BENCHMARK(BM_DrawGameScene)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstFrame(benchmark::State& state) {
    SilentListener server;
    const app::ClientOptions options = client_options(server.port());
    const render::RenderSettings settings = render_settings(options);
    for (auto _ : state) {
        BenchDevice device;
        render::Resources resources(settings);
        render::OffscreenTarget target(resources, settings.window);
        app::Client client(options, device.device(resources.sprites()));
        client.start();
        target.draw(client.scene()->root());
        benchmark::DoNotOptimize(target.surface());
    }
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
