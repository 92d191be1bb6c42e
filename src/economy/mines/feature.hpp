#pragma once

#include "economy/mines/mine_slots.hpp"
#include "economy/mines/slot_detail.hpp"

namespace pq::economy::mines {

/// The mines and the spirit fields.
struct Feature {
    Feature(app::denglu& controller, timers::ReadyBoard& ready) : slots(controller), detail(controller, slots, ready) {}

    MineSlots slots;
    SlotDetail detail;
};

}  // namespace pq::economy::mines
