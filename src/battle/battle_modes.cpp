#include "battle/battle_modes.hpp"

#include <array>
#include <string_view>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "net/request.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

struct Mode {
    std::string_view command;                      ///< the request, and the reply that confirms it
    const ControlId* button;                       ///< the fight button
    app::WiringStep step;                          ///< when the button is wired
    bool empty_field;                              ///< the request carries one empty field
    std::array<const ControlId*, 2> closes;        ///< the panels the confirmation hides
};

namespace {

using app::WiringStep;

const std::array<Mode, 7> modes{{
    {"lingzhu_bat", &fight_lord_button, WiringStep::arry_button4, false, {&lord_panel, &challenge_panel}},
    {"yuanzheng_bat", &fight_expedition_button, WiringStep::arry_button4, false, {&challenge_panel, &expedition_panel}},
    {"mijing_bat", &fight_realm_button, WiringStep::arry_button2_rest, false, {&challenge_panel, &secret_realm_panel}},
    {"tiankong_bat", &sky_battle_button, WiringStep::arry_button2_rest, false, {&challenge_panel, nullptr}},
    {"zengfu_bat", &boost_battle_button, WiringStep::arry_button3, false, {&challenge_panel, nullptr}},
    {"baoxiang_bat", &tower_battle_button, WiringStep::arry_button3, false, {&challenge_panel, nullptr}},
    {"shijie_battle", &world_boss_button, WiringStep::arry_button2, true, {&challenge_panel, nullptr}},
}};

}  // namespace

BattleModes::BattleModes(app::denglu& controller) : controller_(controller) {
    for (const Mode& mode : modes) wire_fight(mode);
}

void BattleModes::wire_fight(const Mode& mode) {
    controller_.wiring.at(mode.step, [this, &mode] {
        controller_.on_click(*mode.button, [this, &mode] {
            net::Request request(mode.command);
            if (mode.empty_field) request.empty();
            controller_.send(request.with_session(controller_.session()));
        });
    });
    controller_.on_reply(std::string(mode.command), [this, &mode](const net::Parts&) {
        for (const ControlId* panel : mode.closes) {
            if (panel == &challenge_panel) close_challenge_panel(controller_);
            else if (panel != nullptr) ui::Xianshi_dis(controller_.at(*panel), 0);
        }
    });
}

void close_challenge_panel(app::denglu& controller) {
    // The panel belongs to the menu bar's entry 1: closing it through the bar also returns
    // the bar to rest, so the next tap on the entry opens the panel again.
    if (controller.menu.caidan_xz == challenge_menu_entry) {
        controller.menu.caidan_is();
        controller.menu.caidan_xz = -1;
    } else {
        ui::Xianshi_dis(controller.at(challenge_panel), 0);
    }
}

}  // namespace pq::battle
