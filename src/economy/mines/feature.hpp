#pragma once

#include "economy/mines/mine_slots.hpp"
#include "economy/mines/slot_detail.hpp"

namespace pq::economy::mines {

/// The mines and the spirit fields.
struct Feature {
    explicit Feature(app::denglu& controller) : slots(controller), detail(controller, slots) {}

    MineSlots slots;
    SlotDetail detail;
};

}  // namespace pq::economy::mines
