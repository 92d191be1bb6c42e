#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/client_fixture.hpp"
#include "economy/feature.hpp"
#include "engine/audio.hpp"
#include "engine/controls.hpp"
#include "heroes/feature.hpp"
#include "support/silent_listener.hpp"

namespace pq::app::test_support {

/// Counts the click sounds played.
class ClickCounter : public engine::AudioOutput {
public:
    void play(const engine::AudioSource& source) override;
    void stop(const engine::AudioSource&) override {}
    void volume_changed(const engine::AudioSource&) override {}

    int clicks = 0;
};

/// A whole client on the game screen, connected to a port that never answers, for the tests
/// of the feature screens: the test hands it reply lines and reads what it sent and what
/// the screen shows. The session
/// pair is "s1" and "s2", so every request ends in "|s1|s2".
class FeatureTest : public ::testing::Test {
protected:
    FeatureTest();
    ~FeatureTest() override;

    /// Queues the lines as the receive thread would and ticks until each has been handled.
    void receive(std::initializer_list<std::string_view> lines);
    void receive(const std::vector<std::string>& lines);
    /// The lines sent since the last call.
    std::vector<std::string> sent();

    /// A player's tap on a control, or on a generated row's own button.
    void tap(engine::Control control) { client.tap(control); }
    void tap(engine::Node& row);

    engine::Node& at(engine::Control control) { return game.at(control); }
    /// Label k inside the control.
    std::string label(engine::Control control, std::size_t k = 0);
    std::string label(engine::Node& node, std::size_t k = 0);
    bool shown(engine::Control control) { return test_support::shown(at(control)); }
    bool shown(engine::Node& node) { return test_support::shown(node); }

    /// The exception overlay's text when it is shown; `clear_overlay` hides it again.
    std::optional<std::string> overlay() { return client.overlay(); }
    void clear_overlay();
    std::vector<std::string> notices() { return client.notices(); }

    ClickCounter sound;
    test::SilentListener server;
    GameDevice device;
    TestClient client{device, server.port()};
    denglu& game = client.game();
    heroes::Feature& heroes = client.screen().heroes;
    economy::Feature& economy = client.screen().economy;

private:
    std::size_t sent_read_ = 0;
};

/// "command|fields...|s1|s2", the line a request of these tests is sent as.
std::string line(std::string_view command_and_fields);

}  // namespace pq::app::test_support
