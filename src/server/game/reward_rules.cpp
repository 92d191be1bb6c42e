/*
 * Turns Unix times into game days and membership days left.
 */
#include "server/game/reward_rules.hpp"

#include <algorithm>
#include <limits>

namespace pq::server {

namespace {
// Division truncates toward zero, so an inexact negative quotient is lowered by one: -1 over 86400
// gives -1, not 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

std::int64_t game_day(std::int64_t unix_time, int utc_offset_minutes) {
    return floor_div(unix_time + std::int64_t{utc_offset_minutes} * 60, seconds_per_day);
}

int member_state(std::optional<std::int64_t> member_until, std::int64_t unix_time) {
    if (!member_until || *member_until <= unix_time) return -1;
    // Rounds up: 1 second left gives 1 day, 86401 seconds give 2.
    const std::int64_t days = (*member_until - unix_time + seconds_per_day - 1) / seconds_per_day;
    return static_cast<int>(std::min<std::int64_t>(days, std::numeric_limits<int>::max()));
}

}  // namespace pq::server
