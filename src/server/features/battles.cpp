// Wires the battle features over one shared arena, and the helpers they share.
#include <memory>

#include "server/features/battle_notices.hpp"
#include "server/features/battle_world.hpp"
#include "server/game/fighter_stats.hpp"
#include "server/game/reward_rules.hpp"

namespace pq::server {

// The arena's callback captures `this`, so the world must stay at one address: copying or moving
// it would leave the callback pointing at the old object. Members are built in the order they are
// declared, which puts the rooms in place before the arena that picks battles from them.
BattleWorld::BattleWorld(Services& services_)
    : services(services_),
      rooms(services_.content.world.caves.seats),
      arena(services_, [this](PlayerId player) { return idle_battle(*this, player); }) {}

void add_battle_commands(CommandTable& commands, GameHooks& hooks) {
    // The world lives as long as the hooks that hold it; the handlers use it through them.
    auto world = std::make_shared<BattleWorld>(hooks.services);
    // A player who is gone leaves their room and stops fighting; `login2` picks up again.
    hooks.on_sign_out.add([world](PlayerId player) {
        // The order matters. The arena is asked about hunting before the player leaves it, and
        // `note_away` measures the rate from the tally, so it must run before the tally forgets
        // the player.
        if (world->arena.hunting(player)) note_away(*world, player);
        world->tally.forget(player);  // a stretch ends with the connection
        leave_room(*world, player);
        world->arena.leave(player);
    });
    hooks.on_resume.add([world](Context& context, PlayerId player) {
        // The time away is settled and its mark cleared before the arena takes the player up
        // again.
        grant_away(*world, context, player);
        world->arena.resume(player);
    });
    hooks.services.on_forget.add([world] {
        // The contents are reset but the world object itself stays, because the handlers keep
        // references to it.
        world->arena.forget_everyone();
        world->rooms = CaveRooms(world->services.content.world.caves.seats);
        world->tally = HuntingTally{};
    });
    // A weak pointer lets the metrics count hunters without keeping the world alive; once it is
    // gone the count is 0.
    hooks.services.metrics.count_idle_battles([weak = std::weak_ptr<BattleWorld>(world)]() -> std::size_t {
        const auto held = weak.lock();
        return held ? held->arena.hunters() : 0;
    });
    add_hunting_commands(commands, hooks, *world);
    add_climb_commands(commands, *world);
    add_expedition_commands(commands, *world);
    add_rebirth_commands(commands, *world);
    add_world_boss_commands(commands, *world);
    add_cave_commands(commands, *world);
    add_artifact_battle_commands(commands, *world);
    add_mine_occupation_commands(commands, *world);
}

namespace battle_support {

int level_of(Services& services, PlayerId player) {
    const auto account = services.accounts.find(player);
    return account ? account->level : 1;
}

bool below_level(Context& context, PlayerId player, int level) {
    // Reaching the level exactly is enough: where 30 is needed, a player at 29 is told "等级不够30级"
    // and one at 30 passes.
    if (level_of(context.services(), player) >= level) return false;
    context.send(notice(std::string(battle_notice::level_too_low) + std::to_string(level) + "级"));
    return true;
}

std::uint64_t seed(Services& services) {
    // The draw starts at 0, so the cast never meets a negative number.
    return static_cast<std::uint64_t>(services.random.between(0, std::numeric_limits<std::int64_t>::max()));
}

std::int64_t today(Services& services) {
    return game_day(services.unix_time(), services.settings.day_start_utc_offset_minutes);
}

int experience_bonus_percent(Services& services, PlayerId player) {
    const FighterStats character = compute_fighter(services.content, gather_fighter(services, player, Fighter::character));
    // Floors count in half percents, and the halving waits until after the multiplication. At one
    // half percent a floor, 5 floors give 5 / 2 = 2 percent; halving per floor first would give 0.
    const int sky = services.battles.climb(player, content::Climb::sky_city).cleared() *
                    services.content.world.sky_city_experience_half_percent_per_floor;
    return character.extra_experience_percent + sky / 2;
}

int gold_bonus_percent(Services& services, PlayerId player) {
    return services.battles.climb(player, content::Climb::boost).cleared() *
           services.content.world.boost_gold_percent_per_level;
}

bool speed_not_earned(Context& context, PlayerId player, int speed) {
    Services& services = context.services();
    const int needed = services.content.battle.rebirths_for(speed);
    // Having exactly the needed rebirths is enough, and then nothing is sent.
    if (services.battles.hunting(player).rebirths >= needed) return false;
    context.send(notice(std::string(battle_notice::speed_needs_rebirths) + std::to_string(needed) + "次后才能使用" +
                        std::to_string(speed) + "倍速度"));
    return true;
}

int played_speed(Services& services, PlayerId player) {
    // Only reads: the pace the player asked for stays stored as it is, and the limit is worked out
    // again from their rebirths on each call.
    const HuntingState state = services.battles.hunting(player);
    return services.content.battle.earned_speed(state.speed, state.rebirths);
}

std::string item_text(Services& services, int kind, std::int64_t count) {
    // The kind is used directly as an index, so callers must pass one that exists in the item
    // names.
    return services.content.items.names[static_cast<std::size_t>(kind)] + "x" + std::to_string(count);
}

}  // namespace battle_support
}  // namespace pq::server
