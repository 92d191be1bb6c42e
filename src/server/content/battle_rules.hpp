#pragma once

#include <cstdint>
#include <vector>

#include "server/content/content_reader.hpp"
#include "server/content/progression.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// How battles resolve and how fast they are shown, what ordinary monsters are at a
/// level and what an idle win pays (battle.json).
struct BattleRules {
    int max_rounds = 15;               ///< a battle still undecided then is lost
    int spread_percent = 10;           ///< every hit lands within ± this of its value
    int magic_defence_percent = 50;    ///< the share of defence that stops magic damage
    int damage_reduction_cap_percent = 75;
    int poison_percent_of_health = 3;  ///< a poisoned unit loses this of its health each turn
    int bleed_percent_of_attack = 25;  ///< a bleeding unit loses this of its wounder's attack each turn

    int action_ms = 600;  ///< one action line per this, at speed 1
    int settle_ms = 500;  ///< from the last action to the settlement
    int pause_ms = 2000;  ///< from a settlement to the next idle battle
    int pause_spread_percent = 25;  ///< each pause lies within ± this of pause_ms
    std::vector<int> speeds;  ///< the idle paces a player may ask for; the first is the default
    std::vector<int> speed_rebirths;  ///< for each of `speeds`, the rebirths that earn it

    std::array<Growth, stat_count> monster_growth{};  ///< a monster's stats at a level
    std::int64_t monster_crit_per_mille = 50;
    std::int64_t monster_crit_damage_per_mille = 1500;
    int elite_stat_percent = 200;

    std::int64_t experience_min = 20;
    double experience_per_level_squared = 1.8;
    std::int64_t gold_base = 10;
    std::int64_t gold_per_level = 3;
    int elite_reward_percent = 150;

    /// Experience an idle win pays against monsters of `level`: max(min, k × level²).
    std::int64_t win_experience(int level) const;
    std::int64_t win_gold(int level) const { return gold_base + gold_per_level * level; }
    bool is_speed(std::int64_t speed) const;
    /// The rebirths that earn pace `speed` (one of `speeds`).
    int rebirths_for(int speed) const;
    /// The fastest earned pace no faster than `asked`: a pace stored before it had to be
    /// earned plays at what the player has earned.
    int earned_speed(int asked, int rebirths) const;
};

BattleRules parse_battle_rules(const Entry& root);

/// base + per_level × n, read from {"base": .., "per_level": ..} (or "per_floor").
Growth read_growth(const Entry& entry, const char* per);

}  // namespace pq::server::content
