/*
 * Runs the dialog that founds a city, with a confirming tap before any gold is spent. The first
 * tap checks the name, sets confirming_ and puts the price on the button; the second goes to
 * chuangjian_zc, which clears that state and sends the request. The dialog stays open until the
 * server's reply reaches founded().
 */
#include "economy/cities/city_founding.hpp"

#include "app/denglu.hpp"
#include "app/sign_in.hpp"
#include "economy/cities/ids.hpp"
#include "economy/cities/territory.hpp"
#include "heroes/typed_request.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::cities {

namespace {

constexpr std::string_view found_caption = "建造";
constexpr std::string_view found_cost_part = "found_cost";

}  // namespace

CityFounding::CityFounding(app::denglu& controller, Territory& territory)
    : controller_(controller), territory_(territory) {
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        // Set once during wiring, as the price is a constant.
        ui::set_label(ui::named_part(controller_.at(found_city_dialog), found_cost_part), 0, cost_text());
        controller_.on_click(found_city_button, [this] {
            // A confirmation left waiting when the dialog was closed must not let the first tap of
            // the next opening send.
            reset_confirmation();
            ui::Xianshi_dis(controller_.at(found_city_dialog), 1);
        });
        controller_.on_click(found_city_dialog, [this] { ui::Xianshi_dis(controller_.at(found_city_dialog), 0); });
        controller_.on_click(found_button, [this] { found_tapped(); });
    });
    controller_.on_reply("chuangjian_zc", [this](const net::Parts& parts) { founded(parts); });
}

std::string CityFounding::cost_text() { return "建城需要" + net::render_int(found_gold) + "金币"; }

std::string CityFounding::confirm_caption() { return "确认花费" + net::render_int(found_gold) + "金币"; }

void CityFounding::found_tapped() {
    if (confirming_) return chuangjian_zc();
    const std::string& typed = controller_.input(city_name_field).text;
    if (typed.empty()) return controller_.text_dis_f(name_needed);
    // This request is built only to learn whether the name can be sent, and is then dropped.
    // Without the test, the player would be asked to confirm a name that is refused afterwards.
    if (!net::Request("chuangjian_zc").name(typed).with_session(controller_.session()))
        return controller_.text_dis_f(app::SignIn::special_characters);
    // Set only after both checks pass, so a refused name leaves the button unconfirmed.
    confirming_ = true;
    ui::set_label(controller_.at(found_button), 0, confirm_caption());
}

void CityFounding::chuangjian_zc() {
    // Reset before sending, so whatever comes of the request, another try needs two taps again.
    reset_confirmation();
    // Region first, then band, both as the territory holds them at the second tap; the name is
    // read from the field again.
    heroes::send_typed_name(controller_,
                            net::Request("chuangjian_zc").number(territory_.ditu_int_da).number(territory_.ditu_int_xiao),
                            controller_.input(city_name_field).text, name_needed);
}

void CityFounding::founded(const net::Parts&) { ui::Xianshi_dis(controller_.at(found_city_dialog), 0); }

void CityFounding::reset_confirmation() {
    confirming_ = false;
    ui::set_label(controller_.at(found_button), 0, std::string(found_caption));
}

}  // namespace pq::economy::cities
