// The climbing modes: the lord challenge, the secret realm, the sky city, the boost and
// the chest tower. Each fights its next floor; rules in docs/rules/battle-modes.md.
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

/// "金币:300,强化石x3": what a floor pays.
std::string pay_floor(Ledger& ledger, PlayerId player, const content::ClimbRules& rules, int floor) {
    // Grants go into the caller's ledger and are not committed here. The text is built from the
    // same amounts, so what the player reads matches what was granted.
    Services& services = ledger.services();
    const std::int64_t gold = rules.gold_at(floor);
    ledger.grant_gold(player, gold);
    std::string text = "金币:" + std::to_string(gold);
    for (const auto& item : rules.items) {
        ledger.grant_items(player, item.kind, item.count, false);
        text += "," + item_text(services, item.kind, item.count);
    }
    return text;
}

// Gives the name that the battle_won event carries for each mode. With no default case, a compiler
// that warns about unhandled enum values can point out a mode added later.
const char* feature_name(Climb mode) {
    switch (mode) {
        case Climb::lord: return "lingzhu";
        case Climb::expedition: return "yuanzheng";
        case Climb::secret_realm: return "mijing";
        case Climb::sky_city: return "tiankong";
        case Climb::boost: return "zengfu";
        case Climb::chest: return "baoxiang";
    }
    return "";
}

// The stored floor is the one to fight next, so the name shown is that of the coming opponent.
void get_lingzhu(BattleWorld& world, Context& context, const Request& request) {
    const ClimbState state = world.services.battles.climb(request.player, Climb::lord);
    const auto& rules = world.services.content.world.climb(Climb::lord);
    context.send(Reply("get_lingzhu").field(state.floor).field(rules.name_at(state.floor)));
}

// Reports the floors cleared, where get_lingzhu reports the floor to fight next.
void get_mijing(BattleWorld& world, Context& context, const Request& request) {
    context.send(Reply("get_mijing").field(world.services.battles.climb(request.player, Climb::secret_realm).cleared()));
}

}  // namespace

// Starts a fight on the player's next floor. The checks run first, then the whole battle is
// resolved at once and handed to the arena with a settle function; attempts, progress and pay
// change only when that function runs.
void start_climb(BattleWorld& world, Context& context, PlayerId player, Climb mode, std::string_view word,
                 const battle::StatRaise& raise, AfterWin after_win) {
    Services& services = world.services;
    const content::ClimbRules& rules = services.content.world.climb(mode);
    if (below_level(context, player, rules.unlock_level)) return;
    // Read once and captured below, so an attempt counts for the day the fight began even if it is
    // settled after midnight.
    const std::int64_t day = today(services);
    const ClimbState state = services.battles.climb(player, mode);
    if (state.attempts_on(day) >= rules.daily_attempts) return refuse(context, no_attempts);
    // Attempts are only written at settlement, so a second fight started meanwhile would pass the
    // attempt check above; this test stops it.
    if (world.arena.in_mode_battle(player)) return refuse(context, in_battle);

    const int floor = state.floor;
    std::vector<battle::Combatant> units = battle::player_side(services, player, raise);
    // Opponents share name, level and stats but take consecutive figures: three from figure 40 get
    // 40, 41 and 42. The last argument is true only for the first of a group, and false for a lone
    // opponent.
    for (int i = 0; i < rules.opponents; ++i)
        units.push_back(battle::monster(services.content.battle, rules.name_at(floor), rules.figure + i,
                                        rules.level_at(floor), rules.stat_percent, i == 0 && rules.opponents > 1));
    battle::Staged staged{battle::resolve(services.content.battle, std::move(units), seed(services)), {}};
    // The outcome is already fixed here, before the fight is played to the client.
    const bool won = staged.battle.outcome == battle::Outcome::won;
    // The floor, day and result are captured by value because this runs after start_climb may have
    // returned. The rules are captured by reference, so the object they refer to must outlive the
    // fight.
    staged.settle = [player, mode, floor, day, won, &rules, after_win = std::move(after_win)](Ledger& ledger) {
        BattleStore& store = ledger.services().battles;
        // Read afresh instead of using the state from the start, so changes stored in between are
        // not overwritten.
        ClimbState now = store.climb(player, mode);
        // The day's count must be read before the next line replaces the stored day.
        now.attempts = now.attempts_on(day) + 1;
        now.day = day;
        // A loss uses up an attempt but leaves the floor as it was, and it pays nothing.
        if (!won) {
            store.set_climb(player, mode, now);
            return ledger.push(player, battle::lost_line());
        }
        // Winning floor 7 stores 8, but a stored 9 stays 9, so settling never moves a player down.
        now.floor = std::max(now.floor, floor + 1);
        store.set_climb(player, mode, now);
        // Pays for the floor that was fought, not for the one just unlocked.
        const std::string paid = pay_floor(ledger, player, rules, floor);
        ledger.push(player, battle::won_without_experience_line("第" + std::to_string(floor) + "层胜利," + paid));
        ledger.announce({player, EventKind::battle_won, floor, 0, feature_name(mode)});
        // Optional extra step of the caller. It gets the same ledger, after progress and pay have
        // been entered.
        if (after_win) after_win(ledger, floor);
    };
    context.send(Reply(word));
    world.arena.play(player, std::move(staged));
}

void add_climb_commands(CommandTable& commands, BattleWorld& world) {
    // Builds one handler per mode. The handlers keep a reference to the world, so it must outlive
    // the command table. The word is both the command's name and the reply that start_climb sends.
    const auto climb = [&world](Climb mode, const char* word) {
        return [&world, mode, word](Context& context, const Request& request) {
            start_climb(world, context, request.player, mode, word);
        };
    };
    commands.add({"lingzhu_bat", 0, 0, Access::player, climb(Climb::lord, "lingzhu_bat")});
    commands.add({"mijing_bat", 0, 0, Access::player, climb(Climb::secret_realm, "mijing_bat")});
    commands.add({"tiankong_bat", 0, 0, Access::player, climb(Climb::sky_city, "tiankong_bat")});
    commands.add({"zengfu_bat", 0, 0, Access::player, climb(Climb::boost, "zengfu_bat")});
    commands.add({"baoxiang_bat", 0, 0, Access::player, climb(Climb::chest, "baoxiang_bat")});
    commands.add({"get_lingzhu", 0, 0, Access::player,
                  [&world](Context& context, const Request& request) { get_lingzhu(world, context, request); }});
    commands.add({"get_mijing", 0, 0, Access::player,
                  [&world](Context& context, const Request& request) { get_mijing(world, context, request); }});
}

}  // namespace pq::server
