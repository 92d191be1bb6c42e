/*
 * Ties the share button to the equipment list, which knows the selected piece and sends the
 * request. Only references are kept, so the controller and the list must outlive this object.
 */
#include "economy/quests/equipment_share.hpp"

#include "app/denglu.hpp"
#include "economy/quests/ids.hpp"
#include "heroes/equipment_list.hpp"

namespace pq::economy::quests {

EquipmentShare::EquipmentShare(app::denglu& controller, heroes::EquipmentList& equipment)
    : controller_(controller), equipment_(equipment) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(share_button, [this] { fenxiang(); });
    });
}

void EquipmentShare::fenxiang() { equipment_.send_about_selected("fenxiang"); }

}  // namespace pq::economy::quests
