/*
 * Wires the impression panel's buttons and shows the answers to its requests. Opening makes the
 * panel visible, takes the chest count from the local backpack and then sends get_yinxiang, so the
 * bonus labels keep their former text until the reply arrives. A single draw's reply closes the
 * panel and hands the result to the activity log.
 */
#include "heroes/impressions.hpp"

#include <string>
#include <string_view>

#include "app/denglu.hpp"
#include "heroes/backpack.hpp"
#include "heroes/relic_ids.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

constexpr int silver_chest_kind = 16;

}  // namespace

Impressions::Impressions(app::denglu& controller, const Backpack& backpack)
    : controller_(controller), backpack_(backpack) {
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(impressions_button, [this] {
            ui::Xianshi_dis(controller_.at(impression_panel), 1);
            ui::set_label(controller_.at(silver_chest_label), 0, net::render_int(backpack_.ret_wp_sz(silver_chest_kind)));
            controller_.send_request("get_yinxiang");
        });
        controller_.on_click(single_draw_button, [this] { controller_.send_request("dankai_yinxiang"); });
        controller_.on_click(ten_draws_button, [this] { controller_.send_request("shilian_yinxiang"); });
        controller_.on_click(impression_panel, [this] { ui::Xianshi_dis(controller_.at(impression_panel), 0); });
    });
    // The handlers capture this, so the object must not be destroyed while the controller can
    // still call them.
    controller_.on_reply("get_yinxiang", [this](const net::Parts& parts) { get_yinxiang(parts); });
    controller_.on_reply("dankai_yinxiang", [this](const net::Parts& parts) { dankai_yinxiang(parts); });
}

namespace {

/// "+5%" for "5%"; a value that carries its own sign keeps it, so a server that writes the
/// "+" itself is not shown "++5%".
std::string signed_bonus(std::string_view value) {
    if (value.starts_with('+') || value.starts_with('-')) return std::string(value);
    return "+" + std::string(value);
}

}  // namespace

// Part k + 1 fills label k: part 1 goes to the first label, part 4 to the last.
void Impressions::get_yinxiang(const net::Parts& parts) {
    // A bonus the reply lacks keeps its label.
    for (std::size_t k = 0; k < impression_labels.size(); ++k)
        if (parts.has(k + 1)) ui::set_label(controller_.at(*impression_labels[k]), 0, signed_bonus(parts[k + 1]));
}

void Impressions::dankai_yinxiang(const net::Parts& parts) {
    const std::string result(parts.at(1));
    ui::Xianshi_dis(controller_.at(impression_panel), 0);
    // The log hook may be unset; the result is then dropped, but the panel has still closed.
    if (controller_.write_activity_log) controller_.write_activity_log("<color=#FF0909>" + result + "</color>");
}

}  // namespace pq::heroes
