#pragma once

#include "server/content/equipment_rules.hpp"
#include "server/game/random.hpp"
#include "server/storage/equipment_store.hpp"

namespace pq::server {

/// A new piece of `kind` and `quality` at `level`: its stats rolled from the kind's
/// profile within the spread, its element tags and maybe a mutation, by the quality.
/// Tradable, unlocked, in the bag.
Piece roll_piece(const content::EquipmentRules& rules, Random& random, int level, int quality, int kind);

/// A piece's stats with its enhancement and rank applied: what it adds to its wearer.
StatValues effective_stats(const content::EquipmentRules& rules, const Piece& piece);

}  // namespace pq::server
