/*
 * Builds the skin screen's four parts around one shared SkinSlots, which holds the selection.
 */
#pragma once

#include "economy/skins/skin_detail.hpp"
#include "economy/skins/skin_devour.hpp"
#include "economy/skins/skin_discard.hpp"
#include "economy/skins/skin_slots.hpp"

namespace pq::economy::skins {

/// The skin screen.
struct Feature {
    explicit Feature(app::denglu& controller)
        : slots(controller), detail(controller, slots), devour(controller, slots), discard(controller, slots) {}

    // Must stay declared first: members are constructed in declaration order, and the others take
    // a reference to it.
    SkinSlots slots;
    SkinDetail detail;
    SkinDevour devour;
    SkinDiscard discard;
};

}  // namespace pq::economy::skins
