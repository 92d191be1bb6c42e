/*
 * Settles a fight for a slot by comparing two power sums. Each side adds its character's and its
 * pet's power, and the roll comes from an engine seeded anew on each call, so equal sides and an
 * equal seed repeat the result.
 */
#include "server/game/occupation.hpp"

#include <random>

#include "server/services.hpp"

namespace pq::server {

namespace {

std::int64_t power_of(const FighterStats& fighter) {
    const StatValues& s = fighter.stats;
    return s[Stat::health] / 10 + s[Stat::attack] + s[Stat::magic] + 2 * s[Stat::defence] + s[Stat::speed];
}

}  // namespace

OccupationSide gather_occupation_side(Services& services, PlayerId player) {
    const Content& content = services.content;
    return {compute_fighter(content, gather_fighter(services, player, Fighter::character)),
            compute_fighter(content, gather_fighter(services, player, Fighter::pet))};
}

std::int64_t occupation_power(const OccupationSide& side) { return power_of(side.character) + power_of(side.pet); }

bool resolve_occupation(const OccupationSide& attacker, const OccupationSide& defender, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    const std::int64_t roll = std::uniform_int_distribution<std::int64_t>(90, 110)(engine);
    // Strictly greater, so a tie keeps the defender: 1000 against 1000 loses at a roll of 100 and
    // wins at 101.
    return occupation_power(attacker) * roll > occupation_power(defender) * 100;
}

}  // namespace pq::server
