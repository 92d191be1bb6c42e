// The client's own screens drawn off-screen: the frame time of the whole game screen as a
// signed-in player sees it (a steady frame, one where a label changes, and one drawn from
// nothing), and the start-up from nothing to the first drawn frame (fonts and images, the
// client, the game scene loaded, woken and started, one frame). They report the process's
// peak memory. PQ_BENCH_PICTURE=file.png also writes the game screen drawn.
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/client.hpp"
#include "app/ids.hpp"
#include "app/system_toast.hpp"
#include "engine/credentials.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "headless/front_end_settings.hpp"
#include "net/wire.hpp"
#include "render/offscreen.hpp"
#include "render/resources.hpp"
#include "ui/visibility.hpp"

namespace {

using namespace pq;

double peak_rss_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

/// A loopback port that takes connections into its backlog and never answers, so the
/// client connects (no failure overlay) and nothing changes the screen while it is drawn.
class SilentListener {
public:
    SilentListener() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 16);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd_); }
    std::uint16_t port() const { return port_; }

private:
    int fd_;
    std::uint16_t port_ = 0;
};

/// A device on a fresh folder whose player accepted both consents, so the client opens
/// on the game screen.
struct BenchDevice {
    std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pq-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    engine::Preferences preferences{folder};
    engine::FileCredentialStore credentials{folder / "password"};
    engine::RecordingPlatform platform;
    app::RecordingToast toast;

    BenchDevice() {
        preferences.set_string("yinsi2", "1");
        preferences.set_string("yinsi1", "1");
    }
    ~BenchDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    app::Device device(const engine::SpriteCatalog& sprites) {
        return {preferences, credentials, platform, sprites, toast, nullptr};
    }
};

app::ClientOptions client_options(std::uint16_t port) {
    app::ClientOptions options;
    options.assets_dir = PQ_ASSET_DIR;
    options.settings = app::Settings::load(PQ_ASSET_DIR, {});
    options.server = app::ServerAddress{"127.0.0.1", net::render_int(port)};
    return options;
}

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
