/*
 * A tap opens the lord panel at once and asks the server who the lord is; the reply fills the
 * label when it arrives, so until then the panel shows whatever text the label already had.
 */
#include "battle/lord_panel.hpp"

#include <string>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

LordPanel::LordPanel(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button4, [this] {
        controller_.on_click(lord_button, [this] {
            ui::Xianshi_dis(controller_.at(lord_panel), 1);
            controller_.send_request("get_lingzhu");
        });
        controller_.on_click(lord_panel, [this] { ui::Xianshi_dis(controller_.at(lord_panel), 0); });
    });
    controller_.on_reply("get_lingzhu", [this](const net::Parts& parts) { get_lingzhu(parts); });
}

void LordPanel::get_lingzhu(const net::Parts& parts) {
    // Part 2 is the highest one read, so a shorter reply is dropped and the label keeps its text.
    if (parts.size() < 3) return;
    ui::set_label(controller_.at(lord_label), 0,
                  "当前领主:" + std::string(parts[2]) + "\r\n关卡:" + std::string(parts[1]));
}

}  // namespace pq::battle
