/*
 * Drives a whole client for the feature tests: replies go into the client's own message queue and
 * are ticked through, and requests are read back from the connection's log. The audio output is
 * set through a static call, so the constructor installs the counter and the destructor takes it
 * out again.
 */
#include "app/feature_fixture.hpp"

#include <stdexcept>

#include "app/ids.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::app::test_support {

void ClickCounter::play(const engine::AudioSource& source) {
    if (source.clip() == "anniu") ++clicks;
}

// The client member already exists when this body runs, so the sprites and the session pair reach
// a client that is already built.
FeatureTest::FeatureTest() {
    // The pictures these screens name, as the front end's generator draws them.
    for (int kind = 0; kind < 28; ++kind) device.sprites.add("js" + std::to_string(kind));
    for (const char* stem : {"wuqi_", "jie_", "tou_", "yifu_", "xie_"})
        for (int tier = 1; tier <= 10; ++tier) device.sprites.add("zb/" + std::string(stem) + std::to_string(tier));
    for (std::string_view icon : heroes::EquipmentList::empty_slot_icons) device.sprites.add(std::string(icon));
    engine::AudioSource::set_output(&sound);
    game.globe.sjs = "s1";
    game.globe.szzz = "s2";
}

// `sound` is destroyed after this body, so the output must stop pointing at it first.
FeatureTest::~FeatureTest() { engine::AudioSource::set_output(nullptr); }

void FeatureTest::receive(std::initializer_list<std::string_view> lines) {
    receive(std::vector<std::string>(lines.begin(), lines.end()));
}

void FeatureTest::receive(const std::vector<std::string>& lines) {
    for (const std::string& text : lines) game.message.push(text);
    // The pump takes and handles one reply a tick; the queue is empty once the last ran.
    if (!client.tick_until([this] { return game.message.empty(); }))
        throw std::runtime_error("the replies were not handled");
}

// sent_read_ marks how far the log was read: after three lines read and two more sent, only those
// two come back. This relies on the log only growing.
std::vector<std::string> FeatureTest::sent() {
    const std::vector<std::string>& all = client.sent();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(sent_read_), all.end());
    sent_read_ = all.size();
    return fresh;
}

void FeatureTest::tap(engine::Node& row) {
    if (!row.button) throw std::logic_error(row.name + " has no button");
    row.button->click();
}

std::string FeatureTest::label(engine::Control control, std::size_t k) { return label(at(control), k); }

std::string FeatureTest::label(engine::Node& node, std::size_t k) { return ui::label(node, k).text; }

void FeatureTest::clear_overlay() {
    if (engine::Node* endbutton = game.scene.find_node(exception_overlay_name)) ui::Xianshi_dis(*endbutton, 0);
}

// "buy|3" becomes "buy|3|s1|s2".
std::string line(std::string_view command_and_fields) { return std::string(command_and_fields) + "|s1|s2"; }

}  // namespace pq::app::test_support
