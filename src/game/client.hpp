#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/device.hpp"
#include "app/settings.hpp"
#include "engine/clock.hpp"
#include "engine/scene_loader.hpp"
#include "game/game_screen.hpp"
#include "game/home_screen.hpp"
#include "game/scene_manager.hpp"

namespace pq::app {

/// One server for every entry of the server table, as `--server HOST:PORT` gives it.
struct ServerAddress {
    std::string host;
    std::string port;

    /// "HOST:PORT" with a dotted IPv4 host and a port 1 to 65535; nothing otherwise.
    static std::optional<ServerAddress> parse(std::string_view text);
};

struct ClientOptions {
    std::filesystem::path assets_dir;       ///< scenes, settings, images
    Settings settings;
    std::optional<ServerAddress> server;    ///< overrides every host and port of the table
    std::string first_scene{HomeScreen::scene_name};
};

/// The whole client but the window: the clock, the scenes and their controllers, switching
/// from the home screen to the game screen. The program runs it in the front end's loop;
/// the headless driver steps it by hand.
///
///     app::Client client(options, device);
///     client.start();                      // the home screen, or the game at once
///     client.clock().step_fixed();         // ... and after every tap or tick:
///     client.apply_pending_load();
class Client {
public:
    Client(ClientOptions options, Device device);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// Loads the first scene. Throws engine::SceneError for a scene that cannot be loaded.
    void start();

    /// Carries out a scene switch a tap or a wake-up asked for; call it after each tap and
    /// each tick. Returns whether the screen changed.
    bool apply_pending_load() { return scenes_.apply_pending(); }

    /// Steps `n` fixed ticks, carrying out scene switches after each.
    void step_fixed(int n = 1);

    engine::Clock& clock() { return clock_; }
    const Settings& settings() const { return options_.settings; }
    Device& device() { return device_; }
    SceneManager& scenes() { return scenes_; }

    /// The screen and scene loaded now; null before start().
    Screen* screen() const { return scenes_.current(); }
    engine::Scene* scene() const { return screen() ? &screen()->scene() : nullptr; }
    /// The game screen and its controller when it is the one loaded, else null.
    GameScreen* game() const { return dynamic_cast<GameScreen*>(screen()); }
    denglu* controller() const { return game() ? &game()->controller() : nullptr; }
    HomeScreen* home() const { return dynamic_cast<HomeScreen*>(screen()); }

    /// The behaviour kinds scene files may name; features add theirs before start().
    engine::BehaviourFactory& behaviours() { return behaviours_; }

    /// What the game screen is made with: the settings and the server override applied.
    GameScreenOptions game_options() const;

private:
    std::unique_ptr<Screen> make_screen(const std::string& name);

    ClientOptions options_;
    Device device_;
    engine::Clock clock_;
    engine::BehaviourFactory behaviours_;
    engine::SceneLoader loader_;
    SceneManager scenes_;
};

}  // namespace pq::app
