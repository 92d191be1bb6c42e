#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/system_toast.hpp"
#include "engine/credentials.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/sprites.hpp"
#include "game/client.hpp"
#include "support/running_server.hpp"

namespace pq::app::test_support {

using pq::test::TempFolder;
using server::testing::LoopbackServer;
using server::testing::closed_port;

/// The device of one test: preferences and the password file in a fresh folder, and
/// platform, images and toasts that remember what they were asked.
struct TestDevice {
    TempFolder folder;
    engine::Preferences preferences{folder.path()};
    engine::FileCredentialStore credentials{folder.path() / "password"};
    engine::RecordingPlatform platform;
    engine::SpriteSet sprites{"openS", "closeS", "down", "down_y", "tuichuX", "beibao", "fuben", "pifu", "shenqi", "juese"};
    RecordingToast toast;

    Device device() { return {preferences, credentials, platform, sprites, toast, nullptr}; }
    /// The preferences as the disk has them now.
    engine::Preferences stored() const { return engine::Preferences(folder.path()); }
};

/// A device whose player accepted the home screen's consent, so a client opens straight
/// on the game screen.
struct GameDevice : TestDevice {
    GameDevice() { preferences.set_string("yinsi2", "1"); }
};

/// The shipped settings, with a rewarded video that loads at once and runs one second.
Settings test_settings();

/// A client's options: the shipped assets, `settings`, every server entry at `port` on loopback.
ClientOptions test_options(std::uint16_t port, Settings settings = test_settings());

/// A client on the test device, against `port` on loopback.
class TestClient {
public:
    TestClient(TestDevice& device, std::uint16_t port, Settings settings = test_settings());

    Client& client() { return *client_; }
    denglu& game();
    GameScreen& screen();

    /// Every line the game screen's connection has sent since start.
    const std::vector<std::string>& sent() const { return *sent_; }
    std::vector<std::string> sent_starting(std::string_view prefix) const;
    void clear_sent() { sent_->clear(); }

    /// Ticks (a millisecond apart, so the server can answer) until `done` or about two
    /// seconds have passed; false on time-out.
    bool tick_until(const std::function<bool()>& done);
    /// Ticks until a reply of `type` has been handled.
    bool wait_reply(std::string_view type);
    /// Ticks until the reply queue is empty and nothing arrives for a few ticks.
    void settle();

    /// Taps a control the way a player would, through its button.
    void tap(engine::Control control);
    void type(int input_field, std::string text);

    /// The floating notices on screen now, oldest first.
    std::vector<std::string> notices();
    /// The exception overlay's text when it is shown, else nothing.
    std::optional<std::string> overlay();

private:
    void observe();

    std::unique_ptr<Client> client_;
    std::shared_ptr<std::vector<std::string>> sent_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> handled_ = std::make_shared<std::vector<std::string>>();
    denglu* observed_ = nullptr;
};

/// Whether the control is shown (opacity exactly 1).
bool shown(const engine::Node& node);

}  // namespace pq::app::test_support
