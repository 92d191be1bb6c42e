// panelquest: the game client in a desktop window.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/client.hpp"
#include "app/command_line.hpp"
#include "app/desktop_device.hpp"
#include "app/toast_layer.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "render/front_end.hpp"

namespace {

std::filesystem::path program_dir() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

pq::render::RenderSettings render_settings(const pq::app::Settings& settings, const std::filesystem::path& assets) {
    pq::render::RenderSettings render;
    render.window = {settings.front_end.window_width, settings.front_end.window_height};
    render.font.path = settings.front_end.font;
    render.images.folder = assets / "images";
    return render;
}

int run(const pq::app::CommandLine& line) {
    const auto assets = pq::app::find_assets(line.assets, PQ_ASSET_DIR, program_dir());
    pq::app::DesktopDevice desktop(line.prefs_dir);
    const auto user_settings = line.settings.value_or(desktop.paths().config_dir / "settings.json");
    if (line.settings && !std::filesystem::exists(*line.settings))
        throw pq::app::SettingsError(line.settings->string() + ": no such file");

    pq::app::ClientOptions options;
    options.assets_dir = assets;
    options.settings = pq::app::Settings::load(assets, user_settings);
    options.server = line.server;

    pq::render::FrontEnd front(render_settings(options.settings, assets));
    pq::engine::AudioSource::set_output(&front.audio());
    {
        pq::app::ToastLayer toasts;
        pq::app::Client client(options, desktop.device(front.sprites(), &toasts));
        client.start();
        pq::render::RunHooks hooks;
        hooks.root = [&client]() -> pq::engine::Node* {
            client.apply_pending_load();
            return client.scene() ? &client.scene()->root() : nullptr;
        };
        hooks.overlay = [&toasts]() -> pq::engine::Node* { return &toasts.next_frame(); };
        hooks.should_quit = [&desktop] { return desktop.platform().quit_requested(); };
        front.run(client.clock(), hooks);
    }
    pq::engine::AudioSource::set_output(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    pq::app::CommandLine line;
    try {
        line = pq::app::parse_command_line(arguments);
    } catch (const pq::app::CommandLineError& error) {
        std::cerr << "panelquest: " << error.what() << '\n' << pq::app::usage_text();
        return 2;
    }
    if (line.help) {
        std::cout << pq::app::usage_text();
        return 0;
    }
    pq::engine::Log::set_echo(true);
    try {
        return run(line);
    } catch (const std::exception& error) {
        std::cerr << "panelquest: " << error.what() << '\n';
        return 1;
    }
}
