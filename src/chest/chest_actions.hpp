#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::chest {

/// What the player does with the chest: opening it (after saving the auto-play settings,
/// so the rules the chest is judged by are the ones on the panel), and equipping or
/// discarding the item it gave. Neither stops a running discard countdown: the next chest
/// reply does.
class ChestActions {
public:
    explicit ChestActions(app::denglu& controller);

    /// Saves the settings and opens the chest; a setting that is not a number stops both.
    void open_chest();

    void zhuangbei2(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::chest
