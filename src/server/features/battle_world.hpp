#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "server/battle/arena.hpp"
#include "server/battle/sides.hpp"
#include "server/features/cave_rooms.hpp"
#include "server/features/features.hpp"
#include "server/features/hunting_tally.hpp"
#include "server/services.hpp"

namespace pq::server {

/// What the battle features share: the arena that shows every player's battles and the
/// demon-cave rooms (which change what idle hunting fights).
struct BattleWorld {
    explicit BattleWorld(Services& services);

    Services& services;
    CaveRooms rooms;
    battle::Arena arena;
    HuntingTally tally;
};

// Each battle feature adds its commands over the shared world.
void add_hunting_commands(CommandTable& commands, GameHooks& hooks, BattleWorld& world);
void add_climb_commands(CommandTable& commands, BattleWorld& world);
void add_expedition_commands(CommandTable& commands, BattleWorld& world);
void add_rebirth_commands(CommandTable& commands, BattleWorld& world);
void add_world_boss_commands(CommandTable& commands, BattleWorld& world);
void add_cave_commands(CommandTable& commands, BattleWorld& world);
/// The artifact battles: each artifact's dungeon at three difficulties.
void add_artifact_battle_commands(CommandTable& commands, BattleWorld& world);
/// Occupying a held mine or field slot: a battle against its occupant.
void add_mine_occupation_commands(CommandTable& commands, BattleWorld& world);

/// Takes the player out of their cave room, telling those left behind.
void leave_room(BattleWorld& world, PlayerId player);

/// The idle battle a player fights next: in their cave room, else in their hunting area.
std::optional<battle::Staged> idle_battle(BattleWorld& world, PlayerId player);

/// Starts the player's next floor of a climbing mode, answering with `word` when it
/// starts: level, attempts and a free arena are checked first, and a refusal changes
/// nothing. A win climbs a floor and pays the floor's gold and items; win or lose, the
/// attempt counts, and `after_win` adds what the mode gives beyond that.
using AfterWin = std::function<void(Ledger&, int floor)>;
void start_climb(BattleWorld& world, Context& context, PlayerId player, content::Climb mode, std::string_view word,
                 const battle::StatRaise& raise = {}, AfterWin after_win = {});

/// The rebirth-battle panel's five values, with their defaults where none were saved.
struct RebirthSettings {
    int area_after = 0;        ///< the hunting area a rebirth sends the player to
    int speed = 1;             ///< the idle pace
    int expedition_pick = 0;   ///< 0: ask; 1..3: take that offered effect at once
    int auto_rebirth = 0;      ///< 1: reborn by idle hunting on reaching `rebirth_level`
    int rebirth_level = 130;
};
RebirthSettings rebirth_settings(Services& services, PlayerId player);

/// `bat_sudu|N` (ours): the idle pace the server plays for the player, as stored. Sent at
/// sign-in and when the rebirth-battle panel changes it, so the client's pace button
/// always shows the pace being played. (`login2` keeping the pair needs none: the client
/// holding the pair heard every change.)
Reply pace_reply(Services& services, PlayerId player);

/// Reborn now: one more rebirth, level 1, points unspent, sent to `area_after`; queues
/// the `zhuansheng` reply. The caller has checked the level.
void rebirth(BattleWorld& world, Ledger& ledger, PlayerId player);

/// A hunter's connection went: the time is noted for what they earn while away.
void note_away(BattleWorld& world, PlayerId player);
/// Back after being away: grants what idle hunting would have given (docs/rules/battle.md)
/// and sends the summary `lixian_js`; nothing when they were not away long enough.
void grant_away(BattleWorld& world, Context& context, PlayerId player);

/// Helpers the battle features share.
namespace battle_support {

/// The player's level, 1 when the account is gone.
int level_of(Services& services, PlayerId player);
/// Refuses (and returns true) when the player is below `level`, naming the level.
bool below_level(Context& context, PlayerId player, int level);
/// A fresh seed for one battle from the server's dice.
std::uint64_t seed(Services& services);
/// The game day now.
std::int64_t today(Services& services);
/// Idle experience bonus in percent: the formation heroes' skill and the sky city.
int experience_bonus_percent(Services& services, PlayerId player);
/// Idle gold bonus in percent: the boost level.
int gold_bonus_percent(Services& services, PlayerId player);
/// Refuses (and returns true) when pace `speed` needs more rebirths than the player has,
/// naming them: the faster paces are earned.
bool speed_not_earned(Context& context, PlayerId player, int speed);
/// The pace the arena plays for the player: the one they asked for, as far as earned.
int played_speed(Services& services, PlayerId player);
/// "强化石x2" for a stack.
std::string item_text(Services& services, int kind, std::int64_t count);

}  // namespace battle_support
}  // namespace pq::server
