#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The day's advertisement allowance on the welfare panel, and whether the player is a
/// member (a member gets the video rewards without watching).
class AdAllowance {
public:
    explicit AdAllowance(app::denglu& controller);

    /// Parts: 1 the views left, as text; 2 the member state, -1 for none.
    void get_ggt(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy
