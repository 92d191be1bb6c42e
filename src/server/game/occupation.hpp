#pragma once

#include <cstdint>

#include "server/game/fighter_stats.hpp"

namespace pq::server {

/// A player's side in a fight for a slot: the character and the pet as they fight now.
struct OccupationSide {
    FighterStats character;
    FighterStats pet;
};

OccupationSide gather_occupation_side(Services& services, PlayerId player);

/// Whether the attacker takes the slot from the defender.
///
/// The one place an occupation is decided, so the battle engine can take it over whole.
/// Until then it compares the sides' power (docs/rules/mines.md): for each fighter
/// health / 10 + attack + magic + 2 × defence + speed, summed over both fighters; the
/// attacker's power is scaled by a roll of 90 to 110 percent drawn from `seed`, and wins
/// when it is larger than the defender's.
bool resolve_occupation(const OccupationSide& attacker, const OccupationSide& defender, std::uint64_t seed);

/// The power the comparison above uses.
std::int64_t occupation_power(const OccupationSide& side);

}  // namespace pq::server
