/*
 * Keeps one running stretch of wins per player and turns its totals into hourly rates on request.
 */
#include "server/features/hunting_tally.hpp"

namespace pq::server {

void HuntingTally::add_win(PlayerId player, Place place, std::int64_t now_ms, std::int64_t experience,
                           std::int64_t gold) {
    const auto found = stretches_.find(player);
    // The first win, or one at another place or pace, overwrites any old totals with zeros and
    // only sets the starting time.
    if (found == stretches_.end() || !(found->second.place == place)) {
        stretches_[player] = Stretch{place, now_ms, 0, 0, 0};
        return;
    }
    Stretch& stretch = found->second;
    stretch.wins += 1;
    stretch.experience += experience;
    stretch.gold += gold;
}

std::optional<AwayRate> HuntingTally::rate(PlayerId player, std::int64_t now_ms, std::int64_t min_ms) const {
    const auto found = stretches_.find(player);
    if (found == stretches_.end()) return std::nullopt;
    const Stretch& stretch = found->second;
    const std::int64_t lasted = now_ms - stretch.since_ms;
    // The floor of 1 keeps the divisor positive even when `min_ms` is 0. Thirty wins in 600,000 ms
    // give 30 × 3,600,000 / 600,000 = 180 an hour, fractions dropped.
    if (lasted < std::max<std::int64_t>(1, min_ms)) return std::nullopt;
    constexpr std::int64_t hour_ms = 3'600'000;
    return AwayRate{stretch.wins * hour_ms / lasted, stretch.experience * hour_ms / lasted,
                    stretch.gold * hour_ms / lasted};
}

}  // namespace pq::server
