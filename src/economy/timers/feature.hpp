#pragma once

#include "economy/timers/ready_timers.hpp"

namespace pq::economy::timers {

/// The ready timers; the screens that learn when something becomes ready write its board.
struct Feature {
    explicit Feature(app::denglu& controller) : panel(controller) {}

    ReadyTimers panel;
    ReadyBoard& board = panel.board;
};

}  // namespace pq::economy::timers
