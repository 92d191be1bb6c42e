// The expedition tower: each won floor offers three effects of which the player keeps
// one for every later expedition battle; the offer may be refreshed a few times a day,
// and a reset starts the tower again without effects. Rules: docs/rules/battle-modes.md.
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
using content::Climb;

/// Three different effects drawn from the list.
std::vector<int> draw_offer(Services& services) {
    // Starts from the indexes of all effects and removes each one drawn, so no effect comes up
    // twice in an offer. With effects 0 to 4, drawing position 1 takes effect 1 and leaves 0, 2,
    // 3, 4; position 1 again then takes effect 2. The content must list at least three effects.
    std::vector<int> all(services.content.world.expedition_effects.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    std::vector<int> offer;
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(services.random.between(0, static_cast<std::int64_t>(all.size()) - 1));
        offer.push_back(all[at]);
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return offer;
}

// The reply's name is a parameter because the same three texts go out as yz_texiao after a won
// floor and as yz_texiao2 after a refresh.
Reply offer_reply(Services& services, const char* type, const std::vector<int>& offer) {
    Reply reply(type);
    for (const int effect : offer) reply.field(services.content.world.expedition_effects[static_cast<std::size_t>(effect)].text);
    return reply;
}

/// get_texiao|e1[e2[...: the effects held.
Reply effects_reply(Services& services, const ExpeditionState& state) {
    // All texts share one field, so the reply has the same shape however many are held; with none
    // held the field is empty.
    std::string list;
    for (const int effect : state.effects) {
        if (!list.empty()) list += '[';
        list += services.content.world.expedition_effects[static_cast<std::size_t>(effect)].text;
    }
    return Reply("get_texiao").field(list);
}

// Percentages on the same stat are added, not multiplied: 10 and 15 give 25. An effect held twice
// counts twice, which can happen because each offer is drawn from the full list.
battle::StatRaise raise_of(Services& services, const ExpeditionState& state) {
    battle::StatRaise raise{};
    for (const int effect : state.effects) {
        const auto& e = services.content.world.expedition_effects[static_cast<std::size_t>(effect)];
        raise[static_cast<std::size_t>(e.stat)] += e.percent;
    }
    return raise;
}

void get_yuanzheng(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    // Floor and effects are stored apart, the floor with the other climbs, so both are read here.
    // The enemy level is worked out from the floor.
    const int floor = services.battles.climb(request.player, Climb::expedition).floor;
    const ExpeditionState state = services.battles.expedition(request.player);
    const int level = services.content.world.climb(Climb::expedition).level_at(floor);
    context.send(Reply("get_yuanzheng")
                     .field(floor)
                     .field("敌人等级:Lv" + std::to_string(level) + " 已有效果:" + std::to_string(state.effects.size()) + "个"));
    context.send(effects_reply(services, state));
}

void yuanzheng_bat(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    const ExpeditionState state = services.battles.expedition(request.player);
    // An open offer blocks the next battle. Otherwise another win would draw a new offer over the
    // one not yet chosen from.
    if (!state.offer.empty()) return refuse(context, choose_effect_first);
    const PlayerId player = request.player;
    // The raise is worked out from the effects held now and handed over for the whole battle.
    start_climb(world, context, player, Climb::expedition, "yuanzheng_bat", raise_of(services, state),
                [player](Ledger& ledger, int) {
                    Services& s = ledger.services();
                    // Read again rather than reusing the state from the start of the battle, which
                    // may be out of date by now.
                    ExpeditionState now = s.battles.expedition(player);
                    now.offer = draw_offer(s);
                    // The rebirth-battle panel may have chosen which offered effect to take.
                    const int pick = rebirth_settings(s, player).expedition_pick;
                    // The setting counts from 1, with 0 leaving the choice to the player: a pick
                    // of 2 takes offer[1]. It must not exceed 3, the size of an offer. Clearing
                    // the offer lets the next battle start at once.
                    if (pick > 0) {
                        now.effects.push_back(now.offer[static_cast<std::size_t>(pick - 1)]);
                        now.offer.clear();
                    }
                    s.battles.set_expedition(player, now);
                    // With a pick made, the player gets the new list of effects; otherwise the
                    // three to choose from.
                    ledger.push(player, pick > 0 ? effects_reply(s, now) : offer_reply(s, "yz_texiao", now.offer));
                });
}

void yuanzheng_xz(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    // Counts from 0 here, unlike the automatic pick, which counts from 1.
    const auto choice = fields::whole(request.fields[0], 0, 2);
    if (!choice) return refuse(context, bad_request);
    // The state is read inside the transaction, so the test for an open offer and the write that
    // closes it belong together.
    Transaction transaction(services.db);
    ExpeditionState state = services.battles.expedition(request.player);
    // Exactly three entries means each allowed choice, 0 to 2, has an effect behind it. It also
    // refuses a second choice, as the first one empties the offer.
    if (state.offer.size() != 3) return refuse(context, no_offer);
    state.effects.push_back(state.offer[static_cast<std::size_t>(*choice)]);
    state.offer.clear();
    services.battles.set_expedition(request.player, state);
    transaction.commit();
    // Replies go out after the commit, so the client isn't told of a choice that wasn't stored.
    context.send(Reply("yuanzheng_xz"));
    context.send(effects_reply(services, state));
}

void yuanzheng_buff_cz(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    const std::int64_t day = today(services);
    Transaction transaction(services.db);
    ExpeditionState state = services.battles.expedition(request.player);
    if (state.offer.empty()) return refuse(context, no_offer);
    // The count holds only for the day stored beside it, so no nightly reset is needed. With 3
    // refreshes stored for day 100, a request on day 101 starts from 0 and stores 1.
    const int used = state.refresh_day == day ? state.refreshes : 0;
    if (used >= services.content.world.expedition_refreshes_per_day) return refuse(context, no_refreshes);
    // Drawn from the full list again, so effects from the discarded offer may return.
    state.offer = draw_offer(services);
    state.refresh_day = day;
    state.refreshes = used + 1;
    services.battles.set_expedition(request.player, state);
    transaction.commit();
    context.send(offer_reply(services, "yz_texiao2", state.offer));
}

void yuanzheng_cz(BattleWorld& world, Context& context, const Request& request) {
    Services& services = world.services;
    // A win in a running battle would store a new offer after the reset, so the tower can't be
    // reset until that battle is over.
    if (world.arena.in_mode_battle(request.player)) return refuse(context, in_battle);
    Transaction transaction(services.db);
    ClimbState climb = services.battles.climb(request.player, Climb::expedition);
    climb.floor = 1;  // the day's attempts stay used
    services.battles.set_climb(request.player, Climb::expedition, climb);
    // Loaded and changed rather than replaced, so the day's refresh count survives; resetting
    // gives no extra refreshes.
    ExpeditionState state = services.battles.expedition(request.player);
    state.effects.clear();
    state.offer.clear();
    services.battles.set_expedition(request.player, state);
    transaction.commit();
    context.send(Reply("yuanzheng_cz"));
    // The effects are empty by now, so this clears the list the client shows.
    context.send(effects_reply(services, state));
}

}  // namespace

void add_expedition_commands(CommandTable& commands, BattleWorld& world) {
    const auto bind = [&world](void (*handler)(BattleWorld&, Context&, const Request&)) {
        // The world is held by reference in each command and must outlive the table.
        return [&world, handler](Context& context, const Request& request) { handler(world, context, request); };
    };
    commands.add({"get_yuanzheng", 0, 0, Access::player, bind(get_yuanzheng)});
    commands.add({"yuanzheng_bat", 0, 0, Access::player, bind(yuanzheng_bat)});
    commands.add({"yuanzheng_xz", 1, 1, Access::player, bind(yuanzheng_xz)});
    // The refresh carries one empty field of its own.
    commands.add({"yuanzheng_buff_cz", 1, 1, Access::player, bind(yuanzheng_buff_cz)});
    commands.add({"yuanzheng_cz", 0, 0, Access::player, bind(yuanzheng_cz)});
}

}  // namespace pq::server
