// The client's own screens drawn off-screen: the frame time of the whole game screen as a
// signed-in player sees it (a steady frame, one where a label changes, one fading in, and one
// drawn from nothing), and the start-up from nothing to the first drawn frame (fonts and
// images, the client, the game scene loaded, woken and started, one frame). They report the
// process's peak memory. PQ_BENCH_PICTURE=file.png also writes the game screen drawn.
#include <cstdlib>
#include <string>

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

/// The client on its game screen, signed in as far as drawing can tell, drawn once.
struct GameScreen {
    SilentListener server;
    BenchDevice device;
    app::ClientOptions options = client_options(server.port());
    render::RenderSettings settings = render_settings(options);
    render::Resources resources{settings};
    app::Client client{options, device.device(resources.sprites())};
    render::OffscreenTarget target{resources, settings.window};

    GameScreen() {
        client.start();
        show_game_panel(client);
        client.clock().step_frame(30);  // let the start-up fades end
        target.draw(root());            // the first frame makes the textures
    }
    engine::Node& root() { return client.scene()->root(); }
};

// Nothing changed since the last frame: the common case of a screen of panels.
void BM_DrawGameScene(benchmark::State& state) {
    GameScreen screen;
    if (const char* picture = std::getenv("PQ_BENCH_PICTURE")) render::write_png(screen.target.surface(), picture);
    for (auto _ : state) screen.target.draw(screen.root());
    state.counters["nodes"] = node_count(screen.root());
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}
BENCHMARK(BM_DrawGameScene)->Unit(benchmark::kMillisecond);

// One label changes every frame (a countdown on the game panel).
void BM_DrawGameSceneWithTicker(benchmark::State& state) {
    GameScreen screen;
    engine::Text& label = *screen.client.scene()->at(app::game_panel).text_in(0);
    int tick = 0;
    double redrawn = 0;
    for (auto _ : state) {
        label.text = "Lv:" + std::to_string(++tick % 100) + " 0/0";
        redrawn += static_cast<double>(screen.target.draw(screen.root()).area());
    }
    const render::PixelSize size = screen.target.size();
    state.counters["redrawn_share"] = redrawn / static_cast<double>(state.iterations()) / (size.width * size.height);
}
BENCHMARK(BM_DrawGameSceneWithTicker)->Unit(benchmark::kMillisecond);

// The game panel fading in: every frame its opacity changes, so all of it is drawn again
// with its alpha scaled, SDL's slow path.
void BM_DrawGameSceneFading(benchmark::State& state) {
    GameScreen screen;
    engine::CanvasGroup& group = screen.client.scene()->at(app::game_panel).canvas_group();
    int frame = 0;
    for (auto _ : state) {
        group.opacity = 0.5f + static_cast<float>(++frame % 50) / 100.0f;
        screen.target.draw(screen.root());
    }
    group.opacity = 1;
}
BENCHMARK(BM_DrawGameSceneFading)->Unit(benchmark::kMillisecond);

// The whole screen drawn from nothing, as after the window is resized.
void BM_RedrawGameScene(benchmark::State& state) {
    GameScreen screen;
    for (auto _ : state) screen.target.redraw(screen.root());
    state.counters["items"] = static_cast<double>(screen.target.shown().size());
}
BENCHMARK(BM_RedrawGameScene)->Unit(benchmark::kMillisecond);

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
