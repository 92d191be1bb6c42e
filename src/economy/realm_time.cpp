/*
 * Opening the panel requests the realm time, and the get_jieyu reply fills the label, so the panel
 * can be visible before the current figure arrives. Buying sends the typed amount as a separate
 * request.
 */
#include "economy/realm_time.hpp"

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "heroes/typed_request.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy {

RealmTime::RealmTime(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(realm_time_button, [this] {
            ui::Xianshi_dis(controller_.at(realm_time_panel), 1);
            controller_.send_request("get_jieyu");
        });
        controller_.on_click(realm_time_panel, [this] { ui::Xianshi_dis(controller_.at(realm_time_panel), 0); });
        // The amount is read from the field at the moment of the click, and amount_needed is the
        // message handed along for the typed input.
        controller_.on_click(buy_realm_time_button, [this] {
            heroes::send_typed(controller_, net::Request("goumai_jieyu"), controller_.input(realm_amount_field).text,
                               amount_needed);
        });
    });
    controller_.on_reply("get_jieyu", [this](const net::Parts& parts) { get_jieyu(parts); });
}

void RealmTime::get_jieyu(const net::Parts& parts) {
    ui::set_label(controller_.at(realm_time_label), 0, "界域时间:" + net::render_int(parts.integer(1)));
}

}  // namespace pq::economy
