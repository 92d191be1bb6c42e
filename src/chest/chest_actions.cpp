/*
 * Turns taps on the chest, equip and discard buttons into server requests, and hides the
 * comparison panel when the server answers the equipping, not at the tap.
 */
#include "chest/chest_actions.hpp"

#include "app/auto_play_settings.hpp"
#include "app/denglu.hpp"
#include "chest/ids.hpp"
#include "net/request.hpp"
#include "ui/visibility.hpp"

namespace pq::chest {

ChestActions::ChestActions(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(chest_button, [this] { open_chest(); });
        controller_.on_click(equip_button, [this] { controller_.send_request("zhuangbei"); });
        controller_.on_click(discard_button, [this] { controller_.send_request("fangqi"); });
    });
    controller_.on_reply("zhuangbei2", [this](const net::Parts& parts) { zhuangbei2(parts); });
}

void ChestActions::open_chest() {
    // Runs before the request because a false result, settings that could not be saved, must leave
    // the chest unopened. Without an auto_play object the chest opens directly.
    if (controller_.auto_play != nullptr && !controller_.auto_play->sa_shezhi()) return;
    controller_.send(net::Request("kai_baoxiang").empty().with_session(controller_.session()));
}

void ChestActions::zhuangbei2(const net::Parts&) { ui::Xianshi_dis(controller_.at(comparison_panel), 0); }

}  // namespace pq::chest
