#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pq::server::battle {

/// Which side a unit fights on, as the battlefield line codes it.
enum class Side {
    player,    ///< the player's character and pet
    opponent,  ///< monsters, lords, guards
    boss,      ///< the one special unit (the world boss)
};

/// One unit as a battle sees it: what the battlefield shows and what the rules read.
struct Combatant {
    std::string name;
    Side side = Side::opponent;
    int colour = 0;      ///< name colour: 0 black, 1 green, 2 red
    int figure = 0;      ///< the player's figure index, or the monster's figure number

    std::int64_t max_health = 1;
    std::int64_t health = 1;  ///< at the start (a shared boss may start hurt)
    std::int64_t attack = 0;
    std::int64_t magic = 0;
    std::int64_t defence = 0;
    std::int64_t speed = 0;
    std::int64_t crit_per_mille = 0;
    std::int64_t crit_damage_per_mille = 1500;
    int lifesteal_percent = 0;
    int damage_reduction_percent = 0;
    int damage_bonus_percent = 0;
    int magic_bonus_percent = 0;  ///< element damage and burst mutations
    int split_percent = 0;        ///< chance to strike a second foe
    int poison_percent = 0;       ///< chance to poison the struck
    int bleed_percent = 0;        ///< chance to make the struck bleed
};

}  // namespace pq::server::battle
