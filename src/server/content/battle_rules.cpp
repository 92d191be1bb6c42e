/*
 * Reads the battle numbers within fixed bounds and answers questions about experience and pace
 * from them. `speeds` and `speed_rebirths` are parallel lists: the parser makes them equally long,
 * not empty, and free of charge at the first pace, and the pace methods rely on that. Each JSON
 * object is closed with `done` after its last key is read, since a key still unread at that point
 * is refused.
 */
#include "server/content/battle_rules.hpp"

#include <algorithm>
#include <cmath>

namespace pq::server::content {

namespace {
}  // namespace

// With k = 1.8 and a minimum of 20, level 10 pays 180, while level 3 comes to 16.2, rounds to 16
// and is raised to 20. The product is formed in floating point, so level × level cannot overflow
// an int.
std::int64_t BattleRules::win_experience(int level) const {
    const auto curve = std::llround(experience_per_level_squared * static_cast<double>(level) * level);
    return std::max<std::int64_t>(experience_min, curve);
}

bool BattleRules::is_speed(std::int64_t speed) const {
    return std::find(speeds.begin(), speeds.end(), speed) != speeds.end();
}

// A pace that is not listed also gives 0, the same as a free one; `is_speed` tells them apart.
int BattleRules::rebirths_for(int speed) const {
    for (std::size_t k = 0; k < speeds.size(); ++k)
        if (speeds[k] == speed) return speed_rebirths[k];
    return 0;
}

// Starts from the first pace, so there is an answer even when `asked` is below every pace. The
// list need not be sorted: with paces 1, 2, 4 needing 0, 1, 5 rebirths, asking 4 with 3 rebirths
// gives 2.
int BattleRules::earned_speed(int asked, int rebirths) const {
    int best = speeds.front();
    for (std::size_t k = 0; k < speeds.size(); ++k)
        if (speeds[k] <= asked && speed_rebirths[k] <= rebirths) best = std::max(best, speeds[k]);
    return best;
}

Growth read_growth(const Entry& entry, const char* per) {
    Growth growth{entry.integer("base", 0, huge), entry.integer(per, 0, huge)};
    entry.done();
    return growth;
}

BattleRules parse_battle_rules(const Entry& root) {
    BattleRules r;
    r.max_rounds = static_cast<int>(root.integer("max_rounds", 1, 100));
    r.spread_percent = static_cast<int>(root.integer("spread_percent", 0, 50));
    r.magic_defence_percent = static_cast<int>(root.integer("magic_defence_percent", 0, 100));
    r.damage_reduction_cap_percent = static_cast<int>(root.integer("damage_reduction_cap_percent", 0, 95));
    const Entry wounds = root.child("wounds");
    r.poison_percent_of_health = static_cast<int>(wounds.integer("poison_percent_of_health", 0, 100));
    r.bleed_percent_of_attack = static_cast<int>(wounds.integer("bleed_percent_of_attack", 0, 1000));
    wounds.done();

    const Entry pace = root.child("pace");
    r.action_ms = static_cast<int>(pace.integer("action_ms", 1, 60'000));
    r.settle_ms = static_cast<int>(pace.integer("settle_ms", 0, 60'000));
    r.pause_ms = static_cast<int>(pace.integer("pause_ms", 0, 600'000));
    r.pause_spread_percent = static_cast<int>(pace.integer("pause_spread_percent", 0, 100));
    for (const Entry& speed : pace.list("speeds", 1, 8)) r.speeds.push_back(static_cast<int>(speed.as_integer(1, 16)));
    // Read after `speeds`, whose length fixes how many entries this list must have.
    const auto earned = pace.list("speed_rebirths", r.speeds.size(), r.speeds.size());
    for (const Entry& rebirths : earned) r.speed_rebirths.push_back(static_cast<int>(rebirths.as_integer(0, 1000)));
    // `earned_speed` falls back on the first pace without looking at its rebirths.
    if (r.speed_rebirths.front() != 0) earned.front().fail("the first pace must need no rebirth");
    pace.done();

    const Entry monsters = root.child("monsters");
    // Every stat needs its own object in the file; none falls back to a default.
    for (const Stat stat : all_stats)
        r.monster_growth[static_cast<std::size_t>(stat)] = read_growth(monsters.child(stat_key(stat)), "per_level");
    r.monster_crit_per_mille = monsters.integer("crit_per_mille", 0, 1000);
    r.monster_crit_damage_per_mille = monsters.integer("crit_damage_per_mille", 1000, 100'000);
    r.elite_stat_percent = static_cast<int>(monsters.integer("elite_stat_percent", 1, 100'000));
    monsters.done();

    const Entry rewards = root.child("rewards");
    r.experience_min = rewards.integer("experience_min", 0, huge);
    r.experience_per_level_squared = rewards.number("experience_per_level_squared", 0, 1e6);
    r.gold_base = rewards.integer("gold_base", 0, huge);
    r.gold_per_level = rewards.integer("gold_per_level", 0, huge);
    r.elite_reward_percent = static_cast<int>(rewards.integer("elite_percent", 0, 100'000));
    rewards.done();
    root.done();
    return r;
}

}  // namespace pq::server::content
