// Rebirth: from level 130 a player may start again at level 1 for a lasting raise of
// every stat; the rebirth-battle panel keeps five choices about it. Rules:
// docs/rules/battle-modes.md.
#include <algorithm>
#include <string>

#include "server/features/battle_notices.hpp"
#include "server/features/battle_world.hpp"
#include "server/features/fields.hpp"
#include "server/game/ledger.hpp"

namespace pq::server {

namespace {

using namespace battle_notice;
using namespace battle_support;

// The bonus adds up and does not compound: three rebirths at 10 percent each show "30%".
std::string bonus_text(Services& services, int rebirths) {
    return std::to_string(rebirths * services.content.world.rebirth_percent) + "%";
}

void get_zs(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    context.send(Reply("get_zs").field(bonus_text(services, services.battles.hunting(request.player).rebirths)));
}

// Checks that the player may be reborn now, then leaves the work to rebirth() and commits it. A
// battle in one of the modes has to end first.
void zhuansheng(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    if (level_of(services, request.player) < services.content.world.rebirth_level) return refuse(context, rebirth_level);
    if (world.arena.in_mode_battle(request.player)) return refuse(context, in_battle);
    Ledger ledger(context);
    rebirth(world, ledger, request.player);
    ledger.commit();
    // Runs after the commit, so idle fighting starts again only once the new level and area are
    // stored.
    world.arena.restart_idle(request.player);
}

// Sends the five choices as one field joined by "]", in the same order in which zz_faosng receives
// them.
void get_zhuansheng_bat(BattleWorld& world, Context& context, const Request& request) {
    const RebirthSettings s = rebirth_settings(world.services, request.player);
    const std::string values = std::to_string(s.area_after) + "]" + std::to_string(s.speed) + "]" +
                               std::to_string(s.expedition_pick) + "]" + std::to_string(s.auto_rebirth) + "]" +
                               std::to_string(s.rebirth_level);
    context.send(Reply("get_zhuansheng_bat").field(values));
}

// Saves the five panel choices: area, speed, pick, automatic rebirth and level. They are stored
// together or not at all, since one bad value refuses the whole request.
void zz_faosng(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    const Content& content = services.content;
    const auto area = fields::whole(request.fields[0], 0, static_cast<int>(content.world.areas.size()) - 1);
    const auto speed = fields::whole(request.fields[1], 1, 16);
    const auto pick = fields::whole(request.fields[2], 0, 3);
    const auto automatic = fields::whole(request.fields[3], 0, 1);
    const auto level = fields::whole(request.fields[4], content.world.rebirth_level, content.progression.max_level);
    // The test for a missing speed must stand before is_speed, which dereferences it. Being within
    // 1 to 16 is not enough, as the battle rules decide which speeds exist.
    if (!area || !speed || !content.battle.is_speed(*speed) || !pick || !automatic || !level)
        return refuse(context, bad_settings);
    if (speed_not_earned(context, request.player, *speed)) return;
    Transaction transaction(services.db);
    HuntingState state = services.battles.hunting(request.player);
    // Compared before the new speed is stored; afterwards the old pace could no longer be told
    // from the new one.
    const bool pace_changed = played_speed(services, request.player) != *speed;
    // rebirth_settings reads these back by position and accepts only a list of five, so the order
    // and the length must change in both places.
    state.rebirth_settings = std::vector<int>{*area, *speed, *pick, *automatic, *level};
    state.speed = *speed;
    services.battles.set_hunting(request.player, state);
    transaction.commit();
    // The arena is told only after the commit, so a running battle does not take on a speed that
    // was not saved.
    world.arena.set_speed(request.player, *speed);
    context.send(Reply("zz_faosng"));
    // The panel's second value is the pace the client's pace button shows.
    if (pace_changed) context.send(pace_reply(services, request.player));
}

}  // namespace

// Gives the saved choices, or defaults with the lowest permitted rebirth level when none are
// saved. The speed comes from played_speed in both cases and not from the saved list, so the panel
// follows the pace in use.
RebirthSettings rebirth_settings(Services& services, PlayerId player) {
    const HuntingState state = services.battles.hunting(player);
    RebirthSettings s;
    s.speed = played_speed(services, player);
    s.rebirth_level = services.content.world.rebirth_level;
    if (state.rebirth_settings.size() == 5) {
        const auto& v = state.rebirth_settings;
        s = {v[0], played_speed(services, player), v[2], v[3], v[4]};
    }
    return s;
}

// Carries out a rebirth under the caller's ledger. It checks no level and does not commit, so both
// are up to the caller. Results go out as pushes, as there is no request here to answer.
void rebirth(BattleWorld& world, Ledger& ledger, PlayerId player) {
    Services& services = ledger.services();
    HuntingState state = services.battles.hunting(player);
    state.rebirths += 1;
    ledger.restart_levels(player);
    // The chosen area if the reborn player may travel there, else the best one they win in.
    const content::WorldRules& rules = services.content.world;
    // The clamp keeps a saved area index within the present list of areas.
    const int chosen = std::clamp(rebirth_settings(services, player).area_after, 0, static_cast<int>(rules.areas.size()) - 1);
    const int level = level_of(services, player);
    // Uses the level after the restart. If the chosen area opens at level 40 and the player is now
    // level 1, fitting_area(1) decides instead.
    state.area = rules.entry_level(chosen) <= level ? chosen : rules.fitting_area(level);
    // One write stores both the raised rebirth count and the new area.
    services.battles.set_hunting(player, state);
    leave_room(world, player);
    ledger.push(player, Reply("zhuansheng").field(ledger.experience_text(player)));
    ledger.push(player, Reply("ditu_change").field(state.area));
    ledger.announce({player, EventKind::feature_used, state.rebirths, 0, "rebirth"});
}

void add_rebirth_commands(CommandTable& commands, BattleWorld& world) {
    // Adapts handlers that need the battle world to the plain command signature. The world is held
    // by reference, so it must outlive the command table.
    const auto bind = [&world](void (*handler)(BattleWorld&, Context&, const Request&)) {
        return [&world, handler](Context& context, const Request& request) { handler(world, context, request); };
    };
    commands.add({"get_zs", 0, 0, Access::player, bind(get_zs)});
    commands.add({"zhuansheng", 0, 0, Access::player, bind(zhuansheng)});
    commands.add({"get_zhuansheng_bat", 0, 0, Access::player, bind(get_zhuansheng_bat)});
    commands.add({"zz_faosng", 5, 5, Access::player, bind(zz_faosng)});
}

}  // namespace pq::server
