#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The lord challenge: the panel shows the lord and the stage the server names.
class LordPanel {
public:
    explicit LordPanel(app::denglu& controller);

    /// Part 1 the stage, 2 the lord.
    void get_lingzhu(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::battle
