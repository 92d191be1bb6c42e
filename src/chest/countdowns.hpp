#pragma once

#include <cstdint>

namespace pq::app {
class denglu;
}

namespace pq::chest {

/// The two countdowns that play the chest unattended, in fixed ticks (50 a second): one
/// opens the chest by itself, the other discards a new item nobody chose to keep. Each
/// label shows the whole seconds left, rounded down, so an 8-second countdown shows 7 on
/// its first tick and 0 during its last 49.
class Countdowns {
public:
    static constexpr int never = 10000;  ///< a setting of this many seconds: do not act

    explicit Countdowns(app::denglu& controller);

    std::int32_t kai_bx = 0;  ///< ticks until the chest opens by itself; 0 not running
    std::int32_t bx_djs = 0;  ///< ticks until the new item is discarded by itself; 0 not running

    /// After the chest's progress (`get_fabao`): unless opening by itself is off, stops the
    /// discard and arms the opening.
    void rearm_after_progress();
    /// After the treasure levels (`get_fabao2`): stops the discard, and unless opening by
    /// itself is off, arms the opening.
    void rearm_after_levels();
    /// After a comparison that nobody chose to keep: counts down to the discard and stops
    /// the opening, which the next chest reply arms again.
    void start_discard();

    // The two steps of the fixed tick, discard first.
    void discard_step();
    void opening_step();

private:
    /// `sz_bx`, raised to 1 when below, as it is about to be used.
    int opening_seconds();

    app::denglu& controller_;
};

}  // namespace pq::chest
