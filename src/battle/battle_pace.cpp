/*
 * Keeps the chosen battle pace in step between the button, the device's preferences and the
 * server. Both a tap and a server reply go through take(), which stores and shows the pace; only a
 * tap sends it on, so a reply is not echoed back.
 */
#include "battle/battle_pace.hpp"

#include <algorithm>
#include <string>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"

namespace pq::battle {

namespace {

bool is_pace(int value) { return std::ranges::find(BattlePace::paces, value) != BattlePace::paces.end(); }

}  // namespace

BattlePace::BattlePace(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        const int stored = controller_.device.preferences.get_int(preference, paces.front());
        // A stored value that is not among the choices falls back to the first.
        pace = is_pace(stored) ? stored : paces.front();
        show();
        controller_.on_click(pace_button, [this] { next(); });
    });
    controller_.on_reply("bat_sudu", [this](const net::Parts& parts) { bat_sudu(parts); });
}

void BattlePace::next() {
    const auto at = std::ranges::find(paces, pace);
    // Goes 1, 2, 4 and back to 1; a pace not in the list also restarts at 1.
    take(at == paces.end() || at + 1 == paces.end() ? paces.front() : *(at + 1));
    // Before sign-in the choice stays on the device. send() reads `pace`, so take() has to come
    // first.
    if (controller_.login) send();
}

void BattlePace::bat_sudu(const net::Parts& parts) {
    int told = 0;
    if (!parts.has(1) || !net::parse_int(parts[1], told) || !is_pace(told)) return;
    if (told != pace) take(told);
}

void BattlePace::take(int chosen) {
    pace = chosen;
    controller_.device.preferences.set_int(preference, pace);
    controller_.device.preferences.save();
    show();
}

void BattlePace::show() {
    ui::set_label(controller_.at(pace_button), 0, "速度 " + net::render_int(pace) + "×");
}

void BattlePace::send() {
    controller_.send(net::Request("bat_sudu").number(pace).with_session(controller_.session()));
}

}  // namespace pq::battle
