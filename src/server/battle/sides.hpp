#pragma once

#include <array>
#include <string>
#include <vector>

#include "server/battle/combatant.hpp"
#include "server/content/content.hpp"
#include "server/content/stats.hpp"
#include "server/ids.hpp"

namespace pq::server {
class Services;
}

// Who fights: the player's two fighters from the one stats computation, and monsters
// from the content's growth at a level.
namespace pq::server::battle {

/// Percent raises on top of a fighter's stats for one battle (the expedition's effects).
using StatRaise = std::array<int, stat_count>;

/// The character and the pet of `player`, named and drawn as the client shows them.
std::vector<Combatant> player_side(Services& services, PlayerId player, const StatRaise& raise = {});

/// Another player's character and pet fighting against the player (a slot's occupant):
/// the same stats, on the opponents' side with red names and the figure `figure`, since
/// the battlefield draws opponents from the monster figures.
std::vector<Combatant> opposing_side(Services& services, PlayerId player, int figure);

/// A monster of `level` with stats raised to `stat_percent`.
Combatant monster(const content::BattleRules& rules, const std::string& name, int figure, int level, int stat_percent,
                  bool elite);

}  // namespace pq::server::battle
