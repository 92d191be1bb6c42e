#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/content/content.hpp"
#include "server/game/relic_bonus.hpp"
#include "server/storage/equipment_store.hpp"
#include "server/storage/hero_store.hpp"
#include "server/storage/progress_store.hpp"

namespace pq::server {

/// Everything a fighter's stats come from.
struct FighterInputs {
    Fighter fighter = Fighter::character;
    int level = 1;
    int profession = -1;
    FighterProgress progress;
    std::vector<Piece> worn;    ///< the pieces this fighter wears
    std::optional<Hero> hero;   ///< the hero of its formation (one for the character, two for the pet)
    StatValues skin;            ///< what the skin it wears adds
    RelicBonus relics;          ///< swords, treasures, artifacts, impressions: the character's only
    int lasting_half_percent = 0;  ///< all five stats, from rebirths and the secret realm
};

/// A fighter as the battle engine, the attribute sheet and the rankings see it. All of
/// them read this one computation.
struct FighterStats {
    StatValues stats;                                      ///< the five stats, final
    std::array<std::int64_t, attribute_count> attributes{};  ///< strength, agility, intelligence
    std::int64_t crit_per_mille = 0;
    std::int64_t crit_damage_per_mille = 0;
    int element = -1;  ///< the element its attacks carry: the profession, -1 none
    int element_damage_percent = 0;
    int lifesteal_percent = 0;
    int damage_reduction_percent = 0;
    int damage_bonus_percent = 0;
    int extra_experience_percent = 0;
    int magic_burst_percent = 0;  ///< from treasures: chance of a doubled magic hit
    int counter_percent = 0;      ///< from treasures: chance to strike back when struck
    /// By mutation family: split, burst, poison, bleed.
    std::array<int, content::EquipmentRules::mutation_families> mutation_percent{};
};

FighterStats compute_fighter(const Content& content, const FighterInputs& inputs);

class Services;
/// What `fighter` of `player` has now, read from the stores.
FighterInputs gather_fighter(Services& services, PlayerId player, Fighter fighter);

/// The formation whose hero fights with `fighter`.
inline int formation_of(Fighter fighter) { return fighter == Fighter::character ? 1 : 2; }
/// The `worn` value of slot `kind` + 1 on `fighter`.
inline int worn_value(Fighter fighter, int kind) { return fighter == Fighter::character ? kind + 1 : -(kind + 1); }

}  // namespace pq::server
