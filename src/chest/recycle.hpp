#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::chest {

/// The three switches that have the server recycle white, green or blue drops by itself.
/// A switch tells the server of its change once the player is signed in; setting one from
/// the server's state counts as a change too, so a state that differs is sent back.
class Recycle {
public:
    static constexpr int colours = 3;  ///< 0 white, 1 green, 2 blue

    explicit Recycle(app::denglu& controller);

    /// The change action of switch `colour`.
    void zidong_huishou(int colour, bool on);
    void baise_huishou(bool on) { zidong_huishou(0, on); }
    void lvse_huishou(bool on) { zidong_huishou(1, on); }
    void lanse_huishou(bool on) { zidong_huishou(2, on); }

    /// Each switch on unless its part is exactly "0".
    void get_huishou(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::chest
