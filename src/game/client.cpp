/*
 * Joins the clock, the scene loader and the scene manager: a scene name handed to `load` waits
 * until `apply_pending`, which calls back into `make_screen` for the loaded scene wrapped in its
 * screen. The settings and a parsed server address meet in `game_options`, which is worked out
 * afresh for each game screen.
 */
#include "game/client.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "battle/behaviours.hpp"
#include "ui/behaviours.hpp"

namespace pq::app {

namespace {

bool is_dotted_ipv4(std::string_view host) {
    int parts = 0;
    while (true) {
        const auto dot = host.find('.');
        const std::string_view part = host.substr(0, dot);
        int value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc() || end != part.data() + part.size() || value > 255)
            return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return parts == 4;
}

}  // namespace

std::optional<ServerAddress> ServerAddress::parse(std::string_view text) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    int number = 0;
    // `number` serves only the range check. `end` must reach the end of the text, or "80x" would
    // pass as 80.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (!is_dotted_ipv4(host) || port.empty() || error != std::errc() || end != port.data() + port.size() ||
        number < 1 || number > 65535)
        return std::nullopt;
    return ServerAddress{std::string(host), std::string(port)};
}

Client::Client(ClientOptions options, Device device)
    : options_(std::move(options)),
      device_(device),
      loader_(options_.assets_dir / "scenes", behaviours_),
      scenes_([this](const std::string& name) { return make_screen(name); }) {
    // The loader already has the factory, but no scene is read before `start()`, so kinds added
    // here or by features until then are in time.
    ui::add_behaviours(behaviours_);
    battle::add_behaviours(behaviours_);
}

void Client::start() {
    scenes_.load(options_.first_scene);
    scenes_.apply_pending();
}

void Client::step_fixed(int n) {
    for (int i = 0; i < n; ++i) {
        clock_.step_fixed();
        // Inside the loop, so that a switch asked for in one tick is done before the next tick
        // runs.
        scenes_.apply_pending();
    }
}

GameScreenOptions Client::game_options() const {
    GameScreenOptions game;
    net::ServerTable& servers = game.controller.connection.servers;
    servers.set_hosts(options_.settings.server_hosts);
    // After the hosts from the settings, so the command line's server wins over them.
    if (options_.server) servers.override_all(options_.server->host, options_.server->port);
    const Settings::Connection& connection = options_.settings.connection;
    // The division rounds down, so a delay shorter than one tick would become 0; the floor keeps
    // it at one tick.
    const auto ticks = [](int ms) { return std::max(1, ms * engine::Clock::fixed_ticks_per_second / 1000); };
    game.controller.connection.retry = {ticks(connection.retry_first_delay_ms), ticks(connection.retry_max_delay_ms)};
    game.controller.queue = {static_cast<std::size_t>(connection.max_queued_replies),
                             static_cast<std::size_t>(connection.max_queued_reply_bytes)};
    const Settings::Advertising& ad = options_.settings.advertising;
    game.video.load_delay = std::chrono::milliseconds(ad.load_delay_ms);
    game.video.video_seconds = ad.video_seconds;
    return game;
}

std::unique_ptr<Screen> Client::make_screen(const std::string& name) {
    // Loaded before the name is matched, so a loader failure surfaces first, and the error at the
    // end means a scene that loaded but has no screen.
    std::unique_ptr<engine::Scene> scene = loader_.load(name, clock_);
    if (name == HomeScreen::scene_name) {
        return std::make_unique<HomeScreen>(std::move(scene), options_.settings, device_,
                                            [this](std::string_view next) { scenes_.load(next); });
    }
    if (name == shouye::game_scene) {
        return std::make_unique<GameScreen>(std::move(scene), options_.settings, device_, game_options());
    }
    throw std::invalid_argument("no screen is made from the scene \"" + name + "\"");
}

}  // namespace pq::app
