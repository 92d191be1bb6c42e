#include "battle/battle_pace.hpp"

#include <algorithm>
#include <string>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"

namespace pq::battle {

BattlePace::BattlePace(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        const int stored = controller_.device.preferences.get_int(preference, paces.front());
        pace = std::ranges::find(paces, stored) != paces.end() ? stored : paces.front();
        show();
        controller_.on_click(pace_button, [this] { next(); });
    });
    controller_.after_login.push_back([this] { after_login(); });
}

void BattlePace::next() {
    const auto at = std::ranges::find(paces, pace);
    pace = at == paces.end() || at + 1 == paces.end() ? paces.front() : *(at + 1);
    controller_.device.preferences.set_int(preference, pace);
    controller_.device.preferences.save();
    show();
    if (controller_.login) send();
}

void BattlePace::after_login() {
    if (pace != paces.front()) send();
}

void BattlePace::show() {
    ui::set_label(controller_.at(pace_button), 0, "速度 " + net::render_int(pace) + "×");
}

void BattlePace::send() {
    controller_.send(net::Request("bat_sudu").number(pace).with_session(controller_.session()));
}

}  // namespace pq::battle
