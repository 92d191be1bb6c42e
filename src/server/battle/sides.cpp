/*
 * Builds the Combatant records that enter a battle, from a player's computed stats or from content
 * growth rules. For a player, each fighter's inputs are gathered, computed into stats and passed
 * through from_stats, which applies the battle's percent raises. The opposing side reuses that
 * path and then overwrites only side, colour and figure. Monsters skip it and scale base and
 * per-level growth directly.
 */
#include "server/battle/sides.hpp"

#include "server/game/fighter_stats.hpp"
#include "server/services.hpp"

namespace pq::server::battle {

namespace {

/// The pet's name on the battlefield.
constexpr const char* pet_name = "宠物";

Combatant from_stats(const FighterStats& stats, const StatRaise& raise) {
    Combatant unit;
    unit.side = Side::player;
    unit.colour = 1;
    const auto raised = [&](Stat stat) {
        // Multiplies before dividing so small raises are not lost to rounding: 50 with a raise of
        // 20 gives 50 * 120 / 100 = 60. A raise of 0 leaves the stat as it was.
        return stats.stats[stat] * (100 + raise[static_cast<std::size_t>(stat)]) / 100;
    };
    // Health starts full and never below 1, even when a raise of -100 cancels the stat.
    unit.max_health = unit.health = std::max<std::int64_t>(1, raised(Stat::health));
    unit.attack = raised(Stat::attack);
    unit.magic = raised(Stat::magic);
    unit.defence = raised(Stat::defence);
    unit.speed = raised(Stat::speed);
    unit.crit_per_mille = stats.crit_per_mille;
    unit.crit_damage_per_mille = stats.crit_damage_per_mille;
    unit.lifesteal_percent = stats.lifesteal_percent;
    unit.damage_reduction_percent = stats.damage_reduction_percent;
    unit.damage_bonus_percent = stats.damage_bonus_percent;
    // Mutation families: split, burst, poison, bleed.
    unit.split_percent = stats.mutation_percent[0];
    // Burst has no field of its own: its percent adds to the elemental one, so 10 and 5 give 15.
    unit.magic_bonus_percent = stats.element_damage_percent + stats.mutation_percent[1];
    unit.poison_percent = stats.mutation_percent[2];
    unit.bleed_percent = stats.mutation_percent[3];
    return unit;
}

}  // namespace

std::vector<Combatant> player_side(Services& services, PlayerId player, const StatRaise& raise) {
    std::vector<Combatant> side;
    const auto account = services.accounts.find(player);
    // The character always comes before the pet in the returned side.
    for (const Fighter fighter : {Fighter::character, Fighter::pet}) {
        const FighterInputs inputs = gather_fighter(services, player, fighter);
        Combatant unit = from_stats(compute_fighter(services.content, inputs), raise);
        // A missing account does not stop the fighter being built; the character is then named
        // "?".
        unit.name = fighter == Fighter::character ? (account ? account->display_name : std::string("?")) : pet_name;
        // The figure is the formation hero's portrait; a fighter without one shows the first.
        unit.figure = inputs.hero ? inputs.hero->kind : 0;
        side.push_back(std::move(unit));
    }
    return side;
}

std::vector<Combatant> opposing_side(Services& services, PlayerId player, int figure) {
    // No raise is passed, so the default zeros apply and these stats stay unraised.
    std::vector<Combatant> side = player_side(services, player);
    for (Combatant& unit : side) {
        unit.side = Side::opponent;
        unit.colour = 2;
        unit.figure = figure;
    }
    return side;
}

Combatant monster(const content::BattleRules& rules, const std::string& name, int figure, int level, int stat_percent,
                  bool elite) {
    // Widened to 64 bits before multiplying; 120 for an elite at 150 becomes 120 * 150 / 100 =
    // 180.
    const std::int64_t percent = std::int64_t{stat_percent} * (elite ? rules.elite_stat_percent : 100) / 100;
    const auto stat = [&](Stat s) {
        const content::Growth& g = rules.monster_growth[static_cast<std::size_t>(s)];
        // With base 100, 10 per level, level 5 and 180 percent: (100 + 50) * 180 / 100 = 270.
        return (g.base + g.per_level * level) * percent / 100;
    };
    Combatant unit;
    unit.name = name;
    unit.side = Side::opponent;
    unit.colour = elite ? 2 : 0;
    unit.figure = figure;
    unit.max_health = unit.health = std::max<std::int64_t>(1, stat(Stat::health));
    unit.attack = stat(Stat::attack);
    unit.magic = stat(Stat::magic);
    unit.defence = stat(Stat::defence);
    // Speed follows level alone; neither stat_percent nor elite scales it.
    unit.speed = (rules.monster_growth[static_cast<std::size_t>(Stat::speed)].base +
                  rules.monster_growth[static_cast<std::size_t>(Stat::speed)].per_level * level);
    unit.crit_per_mille = rules.monster_crit_per_mille;
    unit.crit_damage_per_mille = rules.monster_crit_damage_per_mille;
    return unit;
}

}  // namespace pq::server::battle
