// The world boss, one for the whole server: every player sees the same level and
// countdown and wears down the same health; when it falls everyone who hit it is paid
// and it returns stronger after a while. Also the challenge panel that shows it.
// Rules: docs/rules/battle-modes.md.
#include <string>

#include "server/battle/battle_lines.hpp"
#include "server/features/battle_notices.hpp"
#include "server/features/battle_world.hpp"
#include "server/game/ledger.hpp"

namespace pq::server {

namespace {

using namespace battle_notice;
using namespace battle_support;
using content::Climb;

// Growth starts counting at level 1, so the first boss has just the base: with a base of 1000 and
// 50 per level, level 3 has 1000 + 50 * 2 = 1100. Levels below 1 are not expected here.
std::int64_t full_health(const content::WorldBossRules& rules, int level) {
    const content::Growth& g = rules.stats[static_cast<std::size_t>(Stat::health)];
    return g.base + g.per_level * (level - 1);
}

/// The boss as it stands now: a boss whose time has come is back at full health. Written
/// back when it changed, so every reader agrees.
BossState current_boss(Services& services) {
    // This may write to the store, so callers run it inside a transaction: the two commands open
    // one of their own, and wear_down runs in its ledger's.
    const auto& rules = services.content.world.boss;
    const std::int64_t now = services.unix_time();
    std::optional<BossState> stored = services.battles.boss();
    // With nothing stored yet, the boss starts at level 1 with full health, and the write below
    // makes that the shared state.
    BossState boss = stored.value_or(BossState{1, full_health(rules, 1), 0});
    // wear_down has already raised the level when the boss fell, so the health filled in here is
    // that of the next, stronger boss.
    if (boss.health == 0 && now >= boss.appears_at) boss.health = full_health(rules, boss.level);
    if (!stored || stored->health != boss.health) services.battles.set_boss(boss);
    return boss;
}

// The unit enters battle with the health other players have left it, while its maximum stays the
// full health of its level. The other stats depend on the level alone, so a worn-down boss hits as
// hard as a fresh one.
battle::Combatant boss_unit(const content::WorldBossRules& rules, const BossState& boss) {
    const auto stat = [&](Stat s) {
        const content::Growth& g = rules.stats[static_cast<std::size_t>(s)];
        return g.base + g.per_level * (boss.level - 1);
    };
    battle::Combatant unit;
    unit.name = rules.name;
    unit.side = battle::Side::boss;
    unit.colour = 2;
    unit.figure = rules.figure;
    unit.max_health = full_health(rules, boss.level);
    unit.health = boss.health;
    unit.attack = stat(Stat::attack);
    unit.magic = stat(Stat::magic);
    unit.defence = stat(Stat::defence);
    unit.speed = stat(Stat::speed);
    return unit;
}

/// Takes `damage` off the boss of `level`; when it falls, pays everyone who hit it.
std::string wear_down(Ledger& ledger, int level, std::int64_t damage) {
    // Reads the boss again instead of trusting the one the battle was fought against, because
    // other battles may have settled in between. Returns the text to append to the player's battle
    // line, empty unless this hit felled the boss.
    Services& services = ledger.services();
    const auto& rules = services.content.world.boss;
    BossState boss = current_boss(services);
    if (boss.level != level || boss.health == 0) return "";  // felled by another meanwhile
    // Health stops at zero, the value that marks a boss as away: 300 damage against 120 left
    // stores 0.
    boss.health = std::max<std::int64_t>(0, boss.health - damage);
    if (boss.health > 0) {
        services.battles.set_boss(boss);
        return "";
    }
    // The hitters are looked up under the level that was fought. The settling code records the
    // current hit before calling this, so the player who lands the last blow is in the list too.
    for (const PlayerId hitter : services.battles.boss_hitters(level)) {
        for (const auto& item : rules.defeat_items) ledger.grant_items(hitter, item.kind, item.count, false);
        ledger.push(hitter, notice("世界Boss Lv" + std::to_string(level) + "被击败了,参与者获得奖励"));
    }
    // The next level is stored at once, with health still 0 and the time of return. During the
    // wait get_fuben therefore shows the coming level, and current_boss fills the health when the
    // time is reached.
    boss.level += 1;
    boss.appears_at = services.unix_time() + rules.respawn_seconds;
    services.battles.set_boss(boss);
    return ",击败了世界Boss";
}

// Checks level, running battle and cooldown, then resolves the whole battle at once against a
// snapshot of the boss. Nothing is taken from the shared health until `settle` runs with a ledger.
void shijie_battle(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    const auto& rules = services.content.world.boss;
    const PlayerId player = request.player;
    if (below_level(context, player, rules.unlock_level)) return;
    if (world.arena.in_mode_battle(player)) return refuse(context, in_battle);
    const std::int64_t now = services.unix_time();
    const auto last = services.battles.last_boss_challenge(player);
    // With a cooldown of 600 seconds, a challenge at 1000 blocks another until 1599 and allows it
    // at 1600.
    if (last && now - *last < rules.challenge_cooldown_seconds) return refuse(context, boss_too_soon);
    BossState boss;
    {
        // Looking at the boss can bring it back and store it, so even this check needs a committed
        // transaction. It closes before the battle is resolved.
        Transaction transaction(services.db);
        boss = current_boss(services);
        transaction.commit();
    }
    if (boss.health == 0) return refuse(context, boss_away);

    std::vector<battle::Combatant> units = battle::player_side(services, player);
    units.push_back(boss_unit(rules, boss));
    battle::Staged staged{battle::resolve(services.content.battle, std::move(units), seed(services), rules.rounds), {}};
    // The boss was pushed last into the units, so the last entry of the health lost is its own.
    // Adding units after it would break this.
    const std::int64_t damage = staged.battle.health_lost.back();
    const int level = boss.level;
    // Everything is captured by value because the function has returned by the time this may run.
    // The hit is recorded with the time of the challenge, not of the settling.
    staged.settle = [player, level, damage, now](Ledger& ledger) {
        Services& s = ledger.services();
        s.battles.record_boss_hit(player, level, damage, now);
        // Gold follows the damage done in the player's own battle, even if others have since left
        // the boss less health than that. Division rounds down: 2505 damage at 300 per thousand
        // pays 751.
        const std::int64_t gold = damage * s.content.world.boss.gold_per_thousand_damage / 1000;
        ledger.grant_gold(player, gold);
        const std::string felled = wear_down(ledger, level, damage);
        ledger.push(player, battle::won_without_experience_line("对世界Boss造成" + std::to_string(damage) + "点伤害,获得金币" +
                                                                std::to_string(gold) + felled));
        ledger.announce({player, EventKind::battle_won, level, 0, "shijie"});
    };
    context.send(Reply("shijie_battle"));
    world.arena.play(player, std::move(staged));
}

void get_fuben(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    BossState boss;
    {
        Transaction transaction(services.db);
        boss = current_boss(services);
        transaction.commit();
    }
    // Zero means the boss is standing. The clock is read again here, after current_boss read it,
    // so the difference is kept from going below zero.
    const std::int64_t countdown = boss.health > 0 ? 0 : std::max<std::int64_t>(0, boss.appears_at - services.unix_time());
    BattleStore& store = services.battles;
    context.send(Reply("get_fuben")
                     .field(countdown)
                     .field(boss.level)
                     .field(store.climb(request.player, Climb::sky_city).cleared())
                     .field(store.climb(request.player, Climb::chest).cleared())
                     .field(store.climb(request.player, Climb::boost).cleared()));
}

}  // namespace

// Both handlers hold `world` by reference, so it must outlive the command table.
void add_world_boss_commands(CommandTable& commands, BattleWorld& world) {
    // The boss challenge carries one empty field of its own.
    commands.add({"shijie_battle", 1, 1, Access::player,
                  [&world](Context& context, const Request& request) { shijie_battle(world, context, request); }});
    commands.add({"get_fuben", 0, 0, Access::player,
                  [&world](Context& context, const Request& request) { get_fuben(world, context, request); }});
}

}  // namespace pq::server
