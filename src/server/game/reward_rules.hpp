#pragma once

#include <cstdint>
#include <optional>

namespace pq::server {

inline constexpr std::int64_t seconds_per_day = 24 * 60 * 60;

/// The game day of a moment: days since the epoch, turning at midnight of the game's
/// time zone (`utc_offset_minutes` east of UTC).
std::int64_t game_day(std::int64_t unix_time, int utc_offset_minutes);

/// The member state of the allowance reply: -1 for no member, otherwise the days of
/// membership left, counting a started day as a whole one.
int member_state(std::optional<std::int64_t> member_until, std::int64_t unix_time);

}  // namespace pq::server
