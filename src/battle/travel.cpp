#include "battle/travel.hpp"

#include <string>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

namespace {

constexpr std::array<const ControlId*, 6> travel_buttons{&travel_0_button, &travel_1_button, &travel_2_button,
                                                         &travel_3_button, &travel_4_button, &travel_5_button};

}  // namespace

Travel::Travel(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        for (std::size_t k = 0; k < travel_buttons.size(); ++k)
            controller_.on_click(*travel_buttons[k], [this, k] { ditu_change(static_cast<int>(k)); });
    });
    controller_.on_reply("ditu_change", [this](const net::Parts& parts) { ditu_change(parts); });
}

void Travel::ditu_change(int k) {
    controller_.send(net::Request("ditu_change").number(k).with_session(controller_.session()));
}

void Travel::ditu_change(const net::Parts& parts) {
    if (parts.size() < 2) return;
    const std::string_view* name = model::table_entry(ditu_name_sz, parts.integer(1));
    if (name == nullptr) return;
    ui::set_label(controller_.at(hunting_area_label), 0, std::string(*name));
    ui::Xianshi_dis(controller_.at(territory_window), 0);
}

}  // namespace pq::battle
