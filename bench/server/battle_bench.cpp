// The battle engine: how long one idle battle takes to resolve, and, as counters, how
// long it shows and how often it is won by a fighter of the area's top level with no
// gear, points or hero (the weakest a player there can be). This is the arithmetic
// behind the pace of docs/rules/battle.md.
#include <benchmark/benchmark.h>

#include "server/battle/engine.hpp"
#include "server/battle/sides.hpp"
#include "server/content/content.hpp"
#include "server/game/fighter_stats.hpp"
#include "server/settings.hpp"

namespace {

using namespace pq::server;

const Content& shipped() {
    static const Content content = load_content(ServerSettings().content_dir);
    return content;
}

battle::Combatant bare_fighter(Fighter fighter, int level) {
    FighterInputs inputs;
    inputs.fighter = fighter;
    inputs.level = level;
    const FighterStats stats = compute_fighter(shipped(), inputs);
    battle::Combatant unit;
    unit.side = battle::Side::player;
    unit.max_health = unit.health = stats.stats[Stat::health];
    unit.attack = stats.stats[Stat::attack];
    unit.magic = stats.stats[Stat::magic];
    unit.defence = stats.stats[Stat::defence];
    unit.speed = stats.stats[Stat::speed];
    unit.crit_per_mille = stats.crit_per_mille;
    unit.crit_damage_per_mille = stats.crit_damage_per_mille;
    return unit;
}

void idle_battle(benchmark::State& state) {
    const Content& content = shipped();
    const auto& area = content.world.areas[static_cast<std::size_t>(state.range(0))];
    std::vector<battle::Combatant> sides{bare_fighter(Fighter::character, area.max_level),
                                         bare_fighter(Fighter::pet, area.max_level)};
    for (int i = 0; i < 2; ++i)  // the middle of one to three monsters
        sides.push_back(battle::monster(content.battle, area.monsters[0], 0, area.max_level, 100, false));
    std::uint64_t seed = 1;
    double actions = 0, wins = 0, battles = 0;
    for (auto _ : state) {
        const battle::Battle battle = battle::resolve(content.battle, sides, seed++);
        benchmark::DoNotOptimize(battle.actions.data());
        actions += static_cast<double>(battle.actions.size());
        wins += battle.outcome == battle::Outcome::won ? 1 : 0;
        battles += 1;
    }
    const auto& pace = content.battle;
    const double shown_ms = actions / battles * pace.action_ms + pace.settle_ms + pace.pause_ms;
    state.counters["actions"] = actions / battles;
    state.counters["battles_per_min"] = 60'000.0 / shown_ms;
    state.counters["won_pct"] = 100.0 * wins / battles;
}
BENCHMARK(idle_battle)->Arg(0)->Arg(5)->Arg(9)->Arg(19)->Arg(29);

}  // namespace

BENCHMARK_MAIN();
