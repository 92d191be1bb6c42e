#pragma once

namespace pq::render {

/// Turns elapsed real time into whole fixed ticks.
///
/// Time not yet worth a tick is carried to the next frame. After a stall (a dragged
/// window, a debugger) at most `max_catch_up` ticks run in one frame and the rest of the
/// backlog is dropped, so the game slows down for a moment instead of freezing to catch up.
class TickPacer {
public:
    TickPacer(int ticks_per_second, int max_catch_up);

    /// The ticks due after `elapsed_seconds` more of real time.
    int advance(double elapsed_seconds);

private:
    double tick_seconds_;
    int max_catch_up_;
    double carried_ = 0;
};

}  // namespace pq::render
