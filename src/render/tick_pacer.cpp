/*
 * Adds up elapsed seconds and pays them out as whole ticks, keeping the remainder.
 */
#include "render/tick_pacer.hpp"

#include <algorithm>
#include <cmath>

namespace pq::render {

TickPacer::TickPacer(int ticks_per_second, int max_catch_up)
    : tick_seconds_(1.0 / std::max(1, ticks_per_second)), max_catch_up_(std::max(1, max_catch_up)) {}

int TickPacer::advance(double elapsed_seconds) {
    if (!(elapsed_seconds > 0)) return 0;  // also refuses NaN
    carried_ += elapsed_seconds;
    const double due = std::floor(carried_ / tick_seconds_);
    // At 50 ticks a second, 0.05 s gives 2 ticks and carries 0.01 s. Comparing as double keeps a
    // huge backlog from overflowing the int cast.
    if (due > max_catch_up_) {
        carried_ = 0;
        return max_catch_up_;
    }
    carried_ -= due * tick_seconds_;
    return static_cast<int>(due);
}

}  // namespace pq::render
