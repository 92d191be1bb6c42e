/*
 * Runs the experience pool panel: opening it asks for the current figures, and the exchange button
 * asks for one exchange. The get_jyc reply fills the labels, and the lingqu_jyc reply closes the
 * panel with a notice. No count is kept here, so the figures are always the server's last answer.
 */
#include "economy/quests/experience_pool.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/quests/ids.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::quests {

ExperiencePool::ExperiencePool(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(exp_pool_button, [this] {
            // The panel opens without waiting for the reply, so the labels are filled a moment
            // later.
            ui::Xianshi_dis(controller_.at(exp_pool_panel), 1);
            controller_.send_request("get_jyc");
        });
        controller_.on_click(exp_pool_panel, [this] { ui::Xianshi_dis(controller_.at(exp_pool_panel), 0); });
        controller_.on_click(exchange_button, [this] { controller_.send_request("lingqu_jyc"); });
    });
    controller_.on_reply("get_jyc", [this](const net::Parts& parts) { get_jyc(parts); });
    controller_.on_reply("lingqu_jyc", [this](const net::Parts& parts) { lingqu_jyc(parts); });
}

void ExperiencePool::get_jyc(const net::Parts& parts) {
    const std::string per_exchange(parts.at(1));
    const std::string left(parts.at(2));
    ui::set_label(controller_.at(exp_per_exchange_label), 0, "兑换一次可以获得经验:" + per_exchange);
    ui::set_label(controller_.at(exchanges_left_label), 0, "剩余可兑换次数:" + left);
    // The cost is a fixed text, not a part of the reply; a change of price has to be made in the
    // constant as well.
    ui::set_label(controller_.at(exchange_cost_label), 0, std::string(cost));
}

void ExperiencePool::lingqu_jyc(const net::Parts&) {
    // The count of exchanges left is not lowered here. Closing the panel makes the player open it
    // again, which asks for fresh figures.
    ui::Xianshi_dis(controller_.at(exp_pool_panel), 0);
    controller_.text_dis_f(exchanged);
}

}  // namespace pq::economy::quests
