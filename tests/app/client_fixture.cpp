/*
 * Runs a real client against a loopback server, so tests can drive it with taps and ticks and read
 * back what it sent, handled and shows. The constructor starts the client and hooks recorders onto
 * the game controller. A scene switch can replace that controller, so ticks, taps and game() hook
 * up again through observe(). The waiting helpers all run on tick_until, which alternates ticks
 * with short sleeps.
 */
#include "client_fixture.hpp"

#include <chrono>
#include <stdexcept>

#include "app/ids.hpp"
#include "net/wire.hpp"
#include "ui/visibility.hpp"

namespace pq::app::test_support {

Settings test_settings() {
    Settings settings = Settings::load(PQ_ASSET_DIR, {});
    settings.advertising.load_delay_ms = 0;
    settings.advertising.video_seconds = 1;
    return settings;
}

ClientOptions test_options(std::uint16_t port, Settings settings) {
    ClientOptions options;
    options.assets_dir = PQ_ASSET_DIR;
    options.settings = std::move(settings);
    options.server = ServerAddress{"127.0.0.1", net::render_int(port)};
    return options;
}

TestClient::TestClient(TestDevice& device, std::uint16_t port, Settings settings) {
    client_ = std::make_unique<Client>(test_options(port, std::move(settings)), device.device());
    client_->start();
    observe();
}

// Does nothing while no game screen is loaded, as on the home screen, or when this controller is
// already hooked. That makes it cheap enough to call after every step.
void TestClient::observe() {
    denglu* controller = client_->controller();
    if (!controller || controller == observed_) return;
    observed_ = controller;
    // The observers hold their own share of the lists. `client_` is declared before `sent_` and
    // `handled_` and so is destroyed after them; a line reported during its shutdown still has a
    // live list to go to.
    controller->connection.set_sent_observer([sent = sent_](std::string_view line) { sent->emplace_back(line); });
    controller->dispatcher.set_handled_observer(
        [handled = handled_](std::string_view type) { handled->emplace_back(type); });
}

denglu& TestClient::game() {
    observe();
    denglu* controller = client_->controller();
    if (!controller) throw std::logic_error("the game screen is not loaded");
    return *controller;
}

GameScreen& TestClient::screen() {
    if (!client_->game()) throw std::logic_error("the game screen is not loaded");
    return *client_->game();
}

std::vector<std::string> TestClient::sent_starting(std::string_view prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : *sent_)
        if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
}

bool TestClient::tick_until(const std::function<bool()>& done) {
    // `done` is asked before the first tick, so a condition that already holds costs no tick, and
    // once more after the last of the 2000.
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        client_->step_fixed();
        observe();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

bool TestClient::wait_reply(std::string_view type) {
    // Replies handled before this call do not count. Call it after the request but before any tick
    // that could handle the reply, or it waits for a second one.
    const std::size_t seen = handled_->size();
    return tick_until([&] {
        for (std::size_t i = seen; i < handled_->size(); ++i)
            if ((*handled_)[i] == type) return true;
        return false;
    });
}

void TestClient::settle() {
    int quiet = 0;
    tick_until([&] {
        // One check with a waiting message starts the count again, so 20 checks in a row must find
        // the queue empty. A time-out is not reported.
        quiet = game().message.empty() ? quiet + 1 : 0;
        return quiet >= 20;
    });
}

void TestClient::tap(engine::Control control) {
    engine::Node& node = client_->scene()->at(control);
    if (!node.button) throw std::logic_error(engine::to_string(control) + " has no button");
    node.button->click();
    // A tap may ask for another scene. Applying it here puts the next line of the test on the new
    // scene, so `node` must not be used after this.
    client_->apply_pending_load();
    observe();
}

void TestClient::type(int input_field, std::string text) {
    game().field_text(input_field) = std::move(text);
}

std::vector<std::string> TestClient::notices() {
    std::vector<std::string> texts;
    for (engine::Node* entry : game().notices.texts_list)
        if (shown(*entry))
            if (engine::Text* label = entry->text_in(1)) texts.push_back(label->text);
    return texts;
}

std::optional<std::string> TestClient::overlay() {
    engine::Node* endbutton = client_->scene()->find_node(exception_overlay_name);
    // Nothing means no visible overlay; a visible one with an empty caption gives an empty string
    // instead.
    if (!endbutton || !shown(*endbutton)) return std::nullopt;
    return endbutton->text_in(0)->text;
}

bool shown(const engine::Node& node) { return ui::is_shown(node); }

}  // namespace pq::app::test_support
