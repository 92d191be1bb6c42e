// Idle hunting: `bat_start` keeps the player fighting in their hunting area (or their
// demon-cave room) battle after battle; `ditu_change` travels; `bat_sudu` (ours) sets the
// pace, and the reply of that name tells the client the pace it plays. Rules:
// docs/rules/battle.md.
#include <string>

#include "server/battle/battle_lines.hpp"
#include "server/features/battle_notices.hpp"
#include "server/features/battle_world.hpp"
#include "server/features/fields.hpp"
#include "server/game/fighter_stats.hpp"
#include "server/game/grant_reward.hpp"
#include "server/game/ledger.hpp"
#include "server/game/piece_roll.hpp"

namespace pq::server {

namespace {

using namespace battle_notice;
using namespace battle_support;
using battle::Staged;

/// A demon-cave room's place in the hunting tally, above every area's index.
constexpr int cave_place_key = 1000;

/// The drops of one idle win: maybe an item stack, maybe a piece of equipment (which the
/// player's recycle switches may turn into gold at once).
std::string grant_drops(Ledger& ledger, PlayerId player, int level) {
    // The item and the piece are rolled separately, so a win can bring neither, one or both. Each
    // drop adds its name with a leading comma, which lets the caller append the result directly to
    // the gold text; with no drops it is empty.
    Services& services = ledger.services();
    const content::WorldRules& world = services.content.world;
    std::string text;
    // The emptiness test comes first so that no draw is made from an empty list of weights.
    if (!world.items.empty() && services.random.percent(world.item_chance_percent)) {
        std::vector<int> weights;
        // Weights are gathered in the order of `world.items`, so the drawn index picks the
        // matching item.
        for (const auto& item : world.items) weights.push_back(item.weight);
        const auto& item = world.items[services.random.weighted(weights)];
        ledger.grant_items(player, item.kind, item.count, false);
        text += "," + item_text(services, item.kind, item.count);
    }
    if (services.random.percent(world.piece_chance_percent)) {
        const auto& rules = services.content.equipment;
        const int quality = static_cast<int>(services.random.weighted(world.piece_quality_weights));
        const int kind = static_cast<int>(services.random.between(0, content::EquipmentRules::kind_count - 1));
        // Monster levels may lie outside the range equipment exists for: with a `max_level` of
        // 120, a win at level 130 drops a piece of level 120. The name below uses the same clamped
        // level as the piece.
        const int piece_level = std::clamp(level, 1, rules.max_level);
        ledger.grant_drop(player, roll_piece(rules, services.random, piece_level, quality, kind));
        text += "," + rules.piece_name(piece_level, kind);
    }
    return text;
}

/// What an idle win pays: experience and gold by the monsters' level, raised for elites,
/// the sky city, the boost level and `reward_percent`, then the drops.
void pay_idle_win(BattleWorld& world, Ledger& ledger, PlayerId player, int level, bool elite, int reward_percent,
                  const char* where, int place) {
    // Shared by area and cave wins, and run inside the caller's ledger. The order matters: the
    // rewards are granted before the line that reports them is built, and rebirth comes last
    // because it looks at the level after this win's experience.
    Services& services = ledger.services();
    const content::BattleRules& rules = services.content.battle;
    const int elite_percent = elite ? rules.elite_reward_percent : 100;
    // Double rewards (a daily quest's prize) double both.
    const int doubled = double_rewards_active(services, player) ? 2 : 1;
    // Whole-number arithmetic from left to right, dropping the fraction at each division, so
    // reordering the factors can change the result. A base of 105 with elite 150, reward 80 and a
    // bonus of 20 goes 157, 125, 150, and doubled gives 300.
    const std::int64_t experience = rules.win_experience(level) * elite_percent / 100 * reward_percent / 100 *
                                    (100 + experience_bonus_percent(services, player)) / 100 * doubled;
    const std::int64_t gold = rules.win_gold(level) * elite_percent / 100 * reward_percent / 100 *
                              (100 + gold_bonus_percent(services, player)) / 100 * doubled;
    ledger.grant_experience(player, experience);
    ledger.grant_gold(player, gold);
    // The tally gets only the battle's own experience and gold. It is filled before the drops are
    // rolled, so gold from recycled pieces does not count towards the hourly rate. The pace is
    // part of the place, so changing it starts a new stretch.
    world.tally.add_win(player, {place, world.arena.speed(player)}, services.scheduler.now(), experience, gold);
    const std::string drops = grant_drops(ledger, player, level);
    ledger.push(player, battle::won_line(experience, ledger.experience_text(player), "金币:" + std::to_string(gold) + drops));
    ledger.announce({player, EventKind::battle_won, level, 0, where});
    const RebirthSettings settings = rebirth_settings(services, player);
    // Happens only with the setting at exactly 1 and once the level has reached the player's
    // chosen one.
    if (settings.auto_rebirth == 1 && level_of(services, player) >= settings.rebirth_level) rebirth(world, ledger, player);
}

// Fights the whole battle at once but pays nothing yet: the outcome is fixed here, and `settle`
// keeps what is needed to pay or report it later, when it is handed a ledger.
Staged area_battle(BattleWorld& world, PlayerId player) {
    Services& services = world.services;
    const content::WorldRules& rules = services.content.world;
    // Brings a stored area back into the list's range: with 12 areas, a stored 15 fights in area
    // 11. The content must hold at least one area, or the upper bound would fall below the lower.
    const int area_index = std::clamp(services.battles.hunting(player).area, 0, static_cast<int>(rules.areas.size()) - 1);
    const content::HuntingArea& area = rules.areas[static_cast<std::size_t>(area_index)];
    std::vector<battle::Combatant> units = battle::player_side(services, player);
    // One level is drawn for the whole battle and also sets its pay, while kind and elite are
    // drawn anew for each opponent.
    const int level = static_cast<int>(services.random.between(area.min_level, area.max_level));
    const auto count = services.random.between(rules.opponents_min, rules.opponents_max);
    bool elite = false;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto kind = static_cast<std::size_t>(services.random.between(0, static_cast<std::int64_t>(area.monsters.size()) - 1));
        const bool this_elite = services.random.percent(rules.elite_chance_percent);
        // A single elite is enough to raise the pay, and further ones do not raise it again.
        elite = elite || this_elite;
        // The same index picks name and figure, so an area's `figures` must be at least as long as
        // its `monsters` and in the same order.
        units.push_back(battle::monster(services.content.battle, area.monsters[kind], area.figures[kind], level, 100, this_elite));
    }
    Staged staged{battle::resolve(services.content.battle, std::move(units), seed(services)), {}};
    // Read now and captured as a plain value, so `settle` does not depend on the staged battle
    // staying where it is.
    const bool won = staged.battle.outcome == battle::Outcome::won;
    // Everything but `world` is captured by copy, so travelling before the battle settles does not
    // change what it pays. `world` is held by reference and must outlive the staged battle.
    staged.settle = [&world, player, level, elite, won, area_index](Ledger& ledger) {
        if (!won) return ledger.push(player, battle::lost_line());
        pay_idle_win(world, ledger, player, level, elite, 100, "hunting", area_index);
    };
    return staged;
}

// Works as `area_battle` does, but nothing about the opponents is drawn: tier and room fix the
// level and the number of elites, who join one ordinary monster.
Staged cave_battle(BattleWorld& world, PlayerId player, CaveRooms::Place place) {
    Services& services = world.services;
    const content::CaveRules& caves = services.content.world.caves;
    std::vector<battle::Combatant> units = battle::player_side(services, player);
    const int level = caves.monster_level(place.tier);
    units.push_back(battle::monster(services.content.battle, caves.names[0], caves.figure, level, 100, false));
    const int elites = caves.elites(place.tier, place.room);
    for (int i = 0; i < elites; ++i)
        units.push_back(battle::monster(services.content.battle, caves.names[1], caves.figure + 1, level, 100, true));
    Staged staged{battle::resolve(services.content.battle, std::move(units), seed(services)), {}};
    const bool won = staged.battle.outcome == battle::Outcome::won;
    // Tier 2, room 3 gives 1000 + 200 + 3 = 1203. Room numbers have to stay below 100, or two
    // rooms of neighbouring tiers would share a key and their wins would run into one stretch.
    const int room = cave_place_key + place.tier * 100 + place.room;
    staged.settle = [&world, player, level, won, room, percent = caves.reward_percent](Ledger& ledger) {
        if (!won) return ledger.push(player, battle::lost_line());
        // Pays at the elite rate whatever the number of elites, then scales by the caves' own
        // percentage, where an area win passes 100.
        pay_idle_win(world, ledger, player, level, true, percent, "cave", room);
    };
    return staged;
}

// Reads the stored area, so after a journey it must be built once the new area has been written.
Reply area_reply(Services& services, PlayerId player) {
    return Reply("ditu_change").field(services.battles.hunting(player).area);
}

// Sends no reply of its own; it only hands the player and the pace they play to the arena.
void bat_start(BattleWorld& world, Context&, const Request& request) {
    world.arena.hunt(request.player, played_speed(world.services, request.player));
}

// Stores the new area, then leaves any cave room, answers and restarts the idle battles, in that
// order.
void ditu_change(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    const content::WorldRules& rules = services.content.world;
    // The upper bound is the last area's index, so the entry level below is only looked up for an
    // area that exists.
    const auto area = fields::whole(request.fields[0], 0, static_cast<int>(rules.areas.size()) - 1);
    if (!area) return refuse(context, bad_request);
    if (below_level(context, request.player, rules.entry_level(*area))) return;
    {
        // The inner block ends the transaction before the room and the arena are touched. The
        // whole state is read and written back with one member changed, which keeps the player's
        // stored pace.
        Transaction transaction(services.db);
        HuntingState state = services.battles.hunting(request.player);
        state.area = *area;
        services.battles.set_hunting(request.player, state);
        transaction.commit();
    }
    // `idle_battle` prefers a cave room to the area, so a player still in a room would go on
    // fighting there after travelling.
    leave_room(world, request.player);
    context.send(area_reply(services, request.player));
    // Comes last, so that the next battle is chosen with the new area stored and the room already
    // left.
    world.arena.restart_idle(request.player);
}

/// The player's idle pace, kept with their hunting state: the one place the arena takes it
/// from (the rebirth-battle panel's second value is the same setting).
void bat_sudu(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    const auto speed = fields::whole(request.fields[0], 1, 16);
    // Two checks: the number must lie within 1 to 16, and the battle rules must also list it as a
    // pace, so not every number in the range need pass.
    if (!speed || !services.content.battle.is_speed(*speed)) return refuse(context, bad_speed);
    // The pace button moved on at the tap: the pace still played puts it back.
    if (speed_not_earned(context, request.player, *speed)) return context.send(pace_reply(services, request.player));
    Transaction transaction(services.db);
    HuntingState state = services.battles.hunting(request.player);
    state.speed = *speed;
    services.battles.set_hunting(request.player, state);
    transaction.commit();
    // The arena is told only after the commit, so it does not take up a pace that failed to be
    // stored.
    world.arena.set_speed(request.player, *speed);
    context.send(notice(std::string(speed_set) + std::to_string(*speed) + "倍"));
}

}  // namespace

// Reports what `played_speed` gives, the same value `bat_start` passes to the arena, so client and
// server run at one pace.
Reply pace_reply(Services& services, PlayerId player) {
    return Reply("bat_sudu").field(played_speed(services, player));
}

// Picks the player's next idle battle: none without an account, the cave room if they are in one,
// otherwise their hunting area. Place and area are looked up anew on each call, so a move takes
// effect with the next battle.
std::optional<Staged> idle_battle(BattleWorld& world, PlayerId player) {
    if (!world.services.accounts.find(player)) return std::nullopt;
    if (const auto place = world.rooms.place_of(player)) return cave_battle(world, player, *place);
    return area_battle(world, player);
}

void add_hunting_commands(CommandTable& commands, GameHooks& hooks, BattleWorld& world) {
    // Fits handlers that need the battle world to the command table's two-argument form. The
    // handler pointer is copied but `world` is kept by reference, here and in the sign-in hook, so
    // it must outlive the table and the hooks.
    const auto bind = [&world](void (*handler)(BattleWorld&, Context&, const Request&)) {
        return [&world, handler](Context& context, const Request& request) { handler(world, context, request); };
    };
    commands.add({"bat_start", 0, 0, Access::player, bind(bat_start)});
    commands.add({"ditu_change", 1, 1, Access::player, bind(ditu_change)});
    commands.add({"bat_sudu", 1, 1, Access::player, bind(bat_sudu)});
    hooks.on_sign_in.add([&world](Context& context, PlayerId player) {
        context.send(area_reply(world.services, player));
        context.send(pace_reply(world.services, player));
        grant_away(world, context, player);
    });
}

}  // namespace pq::server
