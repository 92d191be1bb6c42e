#pragma once

#include <vector>

#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::skins {

/// The player's skins in twenty slots, each saying who wears it, and making a new one.
/// A tap on a slot selects its skin for every action of the detail and asks for its
/// attributes.
class SkinSlots {
public:
    explicit SkinSlots(app::denglu& controller);

    std::vector<model::pifu> list_pifu;
    int int_pifu = 0;  ///< the slot tapped last; checked at each use

    /// The skin the detail acts on, or null when the slot tapped last is empty.
    model::pifu* selected();

    /// Redraws the twenty slots.
    void pifu_dis();
    /// Slot `k`: selects it and asks for its skin's attributes.
    void pifu_dianji(int k);

    /// Parts 1 to last: one skin each (id, name, who wears it); the window opens.
    void get_pifu(const net::Parts& parts);
    /// Parts 1 id, 2 name of a skin just made.
    void pifu_add(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy::skins
