// The demon caves: twenty tiers of rooms a player enters to hunt stronger monsters for
// more, beside the others in the room, whom they see. Rules: docs/rules/battle-modes.md.
#include <string>

#include "server/battle/battle_lines.hpp"
#include "server/features/battle_notices.hpp"
#include "server/features/battle_world.hpp"
#include "server/features/fields.hpp"

namespace pq::server {

namespace {

using namespace battle_notice;
using namespace battle_support;

// Counted from the content rules for a single room, so two rooms of the same tier may differ.
int elites_in(const content::CaveRules& caves, CaveRooms::Place place) { return caves.elites(place.tier, place.room); }

/// jinru_room|name[health|...: who is in the room, in the order they came.
Reply occupants_reply(BattleWorld& world, CaveRooms::Place place) {
    // One field per occupant. An account that can't be found still takes its field, under the name
    // "?", so the field count matches the room's head count. The health part is the same full
    // value for everyone, since this reply only says who is present.
    Reply reply("jinru_room");
    for (const PlayerId occupant : world.rooms.occupants(place)) {
        const auto account = world.services.accounts.find(occupant);
        reply.field((account ? account->display_name : std::string("?")) + "[" + battle::health_text(1.0));
    }
    return reply;
}

// Builds the list once and sends that same reply to each occupant, a newcomer included. For an
// empty room the loop sends nothing.
void tell_room(BattleWorld& world, CaveRooms::Place place) {
    const Reply reply = occupants_reply(world, place);
    for (const PlayerId occupant : world.rooms.occupants(place)) world.services.deliver(occupant, reply);
}

/// The tier and room of a request, checked against the caves' size.
std::optional<CaveRooms::Place> place_of(Services& services, std::string_view tier, std::string_view room) {
    // Both numbers are zero-based on the wire. With 20 tiers the tier field may be 0 to 19; if
    // either field fails, the whole place is refused.
    const auto& caves = services.content.world.caves;
    const auto t = fields::whole(tier, 0, caves.tiers - 1);
    const auto r = fields::whole(room, 0, caves.rooms_per_tier - 1);
    if (!t || !r) return std::nullopt;
    return CaveRooms::Place{*t, *r};
}

void get_room(BattleWorld& world, Context& context, const Request& request) {
    const auto& caves = world.services.content.world.caves;
    const auto tier = fields::whole(request.fields[0], 0, caves.tiers - 1);
    if (!tier) return refuse(context, bad_request);
    Reply reply("get_room");
    for (int room = 0; room < caves.rooms_per_tier; ++room) {
        const CaveRooms::Place place{*tier, room};
        // Head count first, then elites: a room with 3 players and 2 elites gives "3[2". The
        // fields carry no room number, so their order is what identifies the room.
        reply.field(std::to_string(world.rooms.occupants(place).size()) + "[" + std::to_string(elites_in(caves, place)));
    }
    context.send(reply);
}

void get_roomxq(BattleWorld& world, Context& context, const Request& request) {
    const auto& caves = world.services.content.world.caves;
    const auto place = place_of(world.services, request.fields[0], request.fields[1]);
    if (!place) return refuse(context, bad_request);
    // Places count from 0 but are shown from 1: tier 0, room 4 reads as tier 1, room 5.
    const std::string title = std::to_string(place->tier + 1) + "阶魔洞 " + std::to_string(place->room + 1) + "房";
    // The level shown is raised to at least 1, the same floor jinru_room applies when it checks
    // the player, so the two must change together. The reward is stored as a whole percentage and
    // shown as the extra part: 150 reads as +50%.
    const std::string text = "进入等级:Lv" + std::to_string(std::max(1, caves.unlock_level(place->tier))) + "\r\n怪物等级:Lv" +
                             std::to_string(caves.monster_level(place->tier)) + " 精英怪:" +
                             std::to_string(elites_in(caves, *place)) + "\r\n人数:" +
                             std::to_string(world.rooms.occupants(*place).size()) + "/" + std::to_string(caves.seats) +
                             " 奖励+" + std::to_string(caves.reward_percent - 100) + "%";
    context.send(Reply("get_roomxq").field(text).field(title));
}

void jinru_room(BattleWorld& world, Context& context, const Request& request) {
    const auto& caves = world.services.content.world.caves;
    const auto place = place_of(world.services, request.fields[0], request.fields[1]);
    if (!place) return refuse(context, bad_request);
    // The third field is the room dialog's text box; rooms have no use for it yet.
    if (below_level(context, request.player, std::max(1, caves.unlock_level(place->tier)))) return;
    // Entering the room one already stands in is refused before anything changes, so no list is
    // sent and idle hunting isn't restarted.
    if (world.rooms.place_of(request.player) == *place) return refuse(context, already_in_room);
    // Must be read before enter(), because afterwards the player's place is the new room and the
    // old one could no longer be told.
    const auto left = world.rooms.place_of(request.player);
    // A full room ends the request here, before either room is told anything.
    if (!world.rooms.enter(request.player, *place)) return refuse(context, room_full);
    if (left) tell_room(world, *left);
    tell_room(world, *place);
    world.arena.restart_idle(request.player);
}

}  // namespace

// The list goes out after the removal, so it reaches those who stay. A player who was in no room
// causes no message.
void leave_room(BattleWorld& world, PlayerId player) {
    if (const auto left = world.rooms.leave(player)) tell_room(world, *left);
}

void add_cave_commands(CommandTable& commands, BattleWorld& world) {
    const auto bind = [&world](void (*handler)(BattleWorld&, Context&, const Request&)) {
        // The handler pointer is copied but the world is captured by reference, so the world must
        // outlive the command table.
        return [&world, handler](Context& context, const Request& request) { handler(world, context, request); };
    };
    // The handlers index request.fields without checking its size, so these counts must cover the
    // highest index each one reads.
    commands.add({"get_room", 1, 1, Access::player, bind(get_room)});
    commands.add({"get_roomxq", 2, 2, Access::player, bind(get_roomxq)});
    commands.add({"jinru_room", 3, 3, Access::player, bind(jinru_room)});
}

}  // namespace pq::server
