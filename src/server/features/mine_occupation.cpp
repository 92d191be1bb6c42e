// Occupying a held mine or field slot (占领): a battle on the battle engine, the attacker's
// character and pet against the occupant's. Rules: docs/rules/mines.md.
//
// The battle is resolved when it is asked for, and its outcome moves the slot in the same
// transaction that starts the attacker's cooldown, so two attackers at once are decided
// one after the other and the slot always has one occupant. The attacker then watches the
// battle; its settlement line only tells what was already decided.
#include <string>

#include "server/battle/battle_lines.hpp"
#include "server/features/battle_notices.hpp"
#include "server/features/battle_world.hpp"
#include "server/features/mine_notices.hpp"
#include "server/features/mine_slots.hpp"
#include "server/game/ledger.hpp"

namespace pq::server {

namespace {

using namespace mine_notice;
using mine_slots::seconds_left;

/// What the attacker is told when the battle has been shown: the settlement line and
/// the notice that names the outcome.
void tell_outcome(Ledger& ledger, PlayerId attacker, bool won, const std::string& slot_name) {
    if (won) {
        ledger.push(attacker, battle::won_without_experience_line(taken(slot_name)));
    } else {
        ledger.push(attacker, battle::lost_line());
    }
    ledger.push(attacker, notice(won ? occupied : beaten));
}

void zhanling(BattleWorld& world, Context& context, const Request& request) {
    const auto slot = mine_slots::requested(context, request);
    if (!slot) return;
    Services& services = world.services;
    const content::MineRules& rules = services.content.mines;
    const PlayerId attacker = request.player;
    const std::int64_t now = services.unix_time();
    if (!slot->occupant) return refuse(context, unoccupied);
    const PlayerId defender = *slot->occupant;
    if (defender == attacker) return refuse(context, already_yours);
    if (const auto wait = seconds_left(services.mines.cooldown_until(attacker), now); wait > 0)
        return refuse(context, cooling_down(wait));
    if (const auto wait = seconds_left(slot->protected_until, now); wait > 0) return refuse(context, protected_for(wait));
    if (!mine_slots::may_hold_another(context, attacker)) return;
    if (world.arena.in_mode_battle(attacker)) return refuse(context, battle_notice::in_battle);

    std::vector<battle::Combatant> units = battle::player_side(services, attacker);
    for (battle::Combatant& unit : battle::opposing_side(services, defender, rules.occupant_figure))
        units.push_back(std::move(unit));
    battle::Staged staged{battle::resolve(services.content.battle, std::move(units), battle_support::seed(services)), {}};
    const bool won = staged.battle.outcome == battle::Outcome::won;

    Ledger ledger(context);
    // Win or lose, the attacker waits before the next attempt.
    services.mines.set_cooldown_until(attacker, now + rules.occupy_cooldown_seconds);
    if (won && !services.mines.take_over(slot->id, defender, attacker, now + rules.protection_seconds))
        return refuse(context, held_by_another);
    ledger.reply(Reply("kuang_bat"));
    if (won) {
        ledger.push(defender, notice(lost_to(slot->name, mine_slots::name_of(services, attacker))));
        ledger.announce({attacker, EventKind::feature_used, 1, slot->kind, "mine_occupy"});
    }
    ledger.commit();

    staged.settle = [attacker, won, name = slot->name](Ledger& settling) { tell_outcome(settling, attacker, won, name); };
    world.arena.play(attacker, std::move(staged));
}

}  // namespace

void add_mine_occupation_commands(CommandTable& commands, BattleWorld& world) {
    commands.add({"zhanling", 1, 1, Access::player,
                  [&world](Context& context, const Request& request) { zhanling(world, context, request); }, true});
}

}  // namespace pq::server
