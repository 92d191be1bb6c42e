#include "economy/cities/city_founding.hpp"

#include "app/denglu.hpp"
#include "economy/cities/ids.hpp"
#include "economy/cities/territory.hpp"
#include "heroes/typed_request.hpp"
#include "net/request.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::cities {

CityFounding::CityFounding(app::denglu& controller, Territory& territory)
    : controller_(controller), territory_(territory) {
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(found_city_button, [this] { ui::Xianshi_dis(controller_.at(found_city_dialog), 1); });
        controller_.on_click(found_city_dialog, [this] { ui::Xianshi_dis(controller_.at(found_city_dialog), 0); });
        controller_.on_click(found_button, [this] { chuangjian_zc(); });
    });
    controller_.on_reply("chuangjian_zc", [this](const net::Parts& parts) { founded(parts); });
}

void CityFounding::chuangjian_zc() {
    heroes::send_typed_name(controller_,
                            net::Request("chuangjian_zc").number(territory_.ditu_int_da).number(territory_.ditu_int_xiao),
                            controller_.input(city_name_field).text, name_needed);
}

void CityFounding::founded(const net::Parts&) { ui::Xianshi_dis(controller_.at(found_city_dialog), 0); }

}  // namespace pq::economy::cities
