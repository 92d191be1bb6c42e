/*
 * Fetches every part of each battle slot once during the rows wiring step and drops the results;
 * the calls matter only because a missing part makes them fail.
 */
#include "battle/slot_check.hpp"

#include "app/denglu.hpp"
#include "battle/fighter_slot.hpp"

namespace pq::battle {

SlotCheck::SlotCheck(app::denglu& controller) {
    controller.wiring.at(app::WiringStep::rows, [&controller] {
        for (engine::Node* node : controller.list_button_battle) {
            const FighterSlot slot(*node);
            slot.name();
            slot.figure();
            slot.effect();
            slot.health();
            slot.numbers();
            slot.pulse();
            slot.fade();
        }
    });
}

}  // namespace pq::battle
