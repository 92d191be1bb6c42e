// panelquest: the game client in a desktop window, or headless running a script.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/desktop_device.hpp"
#include "app/toast_layer.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "game/client.hpp"
#include "game/command_line.hpp"
#include "headless/front_end_settings.hpp"
#include "headless/options.hpp"
#include "headless/program.hpp"
#include "install/data_dirs.hpp"
#include "render/front_end.hpp"
#include "render/window_memory.hpp"

namespace {

constexpr std::string_view no_display_help =
    "no display: run with --headless --script FILE, or under xvfb-run (xvfb-run -a panelquest)";

// A variable set to the empty string counts as unset.
bool has_environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

/// SDL may also be told to draw without a display server (SDL_VIDEODRIVER=offscreen).
bool display_possible() {
    // Looks only at variables and opens nothing, so true is no promise; run_window still handles a
    // display that cannot be opened.
    return has_environment("DISPLAY") || has_environment("WAYLAND_DISPLAY") || has_environment("SDL_VIDEODRIVER");
}

pq::app::ClientOptions client_options(const pq::app::CommandLine& line, const pq::app::DesktopDevice& desktop,
                                      const std::filesystem::path& assets) {
    const auto user_settings = line.settings.value_or(desktop.paths().config_dir / "settings.json");
    // Only a file named on the command line has to exist. The default path is handed to load
    // without this check.
    if (line.settings && !std::filesystem::exists(*line.settings))
        throw pq::app::SettingsError(line.settings->string() + ": no such file");
    pq::app::ClientOptions options;
    options.assets_dir = assets;
    options.settings = pq::app::Settings::load(assets, user_settings);
    options.server = line.server;
    return options;
}

// Shows the game in a window until it is closed, then stores the window's placement. Returns the
// process's exit status, 1 when there is no display.
int run_window(pq::app::ClientOptions options, pq::app::DesktopDevice& desktop, const pq::render::RenderSettings& render) {
    if (!display_possible()) {
        std::cerr << "panelquest: " << no_display_help << '\n';
        return 1;
    }
    // An optional lets the window be built inside the try, where NoDisplay is caught, and still
    // live until the function returns.
    std::optional<pq::render::FrontEnd> front;
    try {
        front.emplace(pq::render::WindowMemory::restored(render, desktop.preferences()));
    } catch (const pq::render::NoDisplay& error) {
        std::cerr << "panelquest: " << no_display_help << "\n  (" << error.what() << ")\n";
        return 1;
    }
    pq::engine::AudioSource::set_output(&front->audio());
    {
        // The client is given a pointer to the toasts, so they are declared first and destroyed
        // after it. The block ends both while front, whose sprites the client's device uses, is
        // still alive.
        pq::app::ToastLayer toasts;
        pq::app::Client client(std::move(options), desktop.device(front->sprites(), &toasts));
        client.start();
        pq::render::RunHooks hooks;
        // Applies a waiting scene load before handing out the root, so the caller gets the new
        // scene's tree. The root is looked up on each call because a load can replace it; null
        // means there is no scene.
        hooks.root = [&client]() -> pq::engine::Node* {
            client.apply_pending_load();
            return client.scene() ? &client.scene()->root() : nullptr;
        };
        hooks.should_quit = [&desktop] { return desktop.platform().quit_requested(); };
        hooks.overlay = [&toasts]() -> pq::engine::Node* { return &toasts.next_frame(); };
        hooks.window_scale = [&desktop] { return desktop.platform().take_window_scale(); };
        // The hooks hold references to client, toasts and desktop, so they must not be called once
        // this block has ended.
        front->run(client.clock(), hooks);
    }
    // Placement is read while the window still exists, and goes into the preferences before save,
    // which would otherwise miss it.
    pq::render::WindowMemory::remember(front->placement(), desktop.preferences());
    desktop.preferences().save();
    // The output points into front, which is destroyed on return, so it is cleared first.
    pq::engine::AudioSource::set_output(nullptr);
    return 0;
}

// Prepares what both modes share, then picks one. The desktop is passed on by reference and
// outlives either mode's run.
int run(const pq::app::CommandLine& line, const pq::headless::HeadlessOptions& headless) {
    const auto assets = pq::app::find_assets(line.assets, PQ_ASSET_DIR, pq::install::program_dir());
    pq::app::DesktopDevice desktop(line.prefs_dir);
    pq::app::ClientOptions options = client_options(line, desktop, assets);
    // Worked out before the branch because both ways on move options away.
    const pq::render::RenderSettings render = pq::headless::front_end_settings(options.settings, assets);
    if (headless.headless)
        return pq::headless::run_headless(std::move(options), desktop, render, headless, std::cout, std::cin);
    return run_window(std::move(options), desktop, render);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    pq::app::CommandLine line;
    pq::headless::HeadlessOptions headless;
    try {
        // Both parsers work on the same vector and share one handler: a CommandLineError from
        // either prints the usage and gives status 2.
        headless = pq::headless::take_headless_options(arguments);
        line = pq::app::parse_command_line(arguments);
    } catch (const pq::app::CommandLineError& error) {
        std::cerr << "panelquest: " << error.what() << '\n' << pq::app::usage_text();
        return 2;
    }
    // Help is answered before assets, settings or a display are looked for, so it works without
    // them.
    if (line.help) {
        std::cout << pq::app::usage_text() << pq::headless::headless_usage();
        return 0;
    }
    pq::engine::Log::set_echo(true);
    try {
        // Standard exceptions that leave run end as one line on stderr and status 1, apart from
        // the 2 given for bad arguments.
        return run(line, headless);
    } catch (const std::exception& error) {
        std::cerr << "panelquest: " << error.what() << '\n';
        return 1;
    }
}
