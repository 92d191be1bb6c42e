/*
 * Opens the membership panel and asks for the membership time, which the reply writes into a
 * label. The panel appears at once, while the label is made visible only when the first reply has
 * given it a value.
 */
#include "economy/quests/membership.hpp"

#include "app/denglu.hpp"
#include "economy/quests/ids.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::quests {

Membership::Membership(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(membership_button, [this] {
            ui::Xianshi_dis(controller_.at(membership_panel), 1);
            controller_.send_request("get_huiyuan");
        });
        controller_.on_click(membership_panel, [this] { ui::Xianshi_dis(controller_.at(membership_panel), 0); });
    });
    controller_.on_reply("get_huiyuan", [this](const net::Parts& parts) { get_huiyuan(parts); });
}

void Membership::get_huiyuan(const net::Parts& parts) {
    // The part is read as an integer and rendered again, so the label shows a number and not the
    // raw text of the reply.
    const int time = parts.integer(1);
    engine::Node& label = controller_.at(membership_time_label);
    // The text is set before the label is shown, so its earlier content does not appear.
    ui::set_label(label, 0, "会员时间:" + net::render_int(time));
    // Start-up hides the label; the panel would say nothing without it.
    ui::Xianshi_text_dis(label, 1);
}

}  // namespace pq::economy::quests
