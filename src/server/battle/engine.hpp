#pragma once

#include <cstdint>
#include <vector>

#include "server/battle/combatant.hpp"
#include "server/content/battle_rules.hpp"

namespace pq::server::battle {

/// One unit's turn as the client replays it.
struct Action {
    int subject = 0;             ///< index in the battle's unit list
    std::vector<int> targets;    ///< never empty
    std::vector<std::int64_t> damage;        ///< physical, per target
    std::vector<std::int64_t> magic_damage;  ///< magic, per target
    double subject_health = 1;   ///< fraction 0..1 after the action
    std::vector<double> target_health;
    bool critical = false;
    std::int64_t own_health_change = 0;  ///< healed (> 0) or wounded (< 0)
};

enum class Outcome { won, lost };

/// A battle resolved from its seed: the units as they started, every action, who won,
/// and what each unit lost.
struct Battle {
    std::vector<Combatant> units;
    std::vector<Action> actions;
    Outcome outcome = Outcome::lost;  ///< for the player's side; undecided counts as lost
    std::vector<std::int64_t> health_lost;  ///< by unit
    int rounds = 0;
};

/// Resolves a battle between the units of side `player` and the others, turn by turn:
/// each round every living unit acts in order of speed (the earlier unit on ties), strikes
/// a living foe drawn from the seeded dice, and the battle ends when one side is down or
/// after `rounds` rounds (0: the rules' `max_rounds`). The same seed and units always
/// give the same battle.
Battle resolve(const content::BattleRules& rules, std::vector<Combatant> units, std::uint64_t seed, int rounds = 0);

}  // namespace pq::server::battle
