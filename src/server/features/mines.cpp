// The mine view and the 80 spirit fields: listing a view, a slot's detail, searching,
// developing an empty field slot and harvesting a matured slot. Occupying another
// player's slot is a battle: mine_occupation.cpp.
//
// Slots belong to the server, not to a player: everyone sees the same ones. Every change
// runs in one transaction on the event loop, so two players acting on one slot at once
// are served one after the other, and the second finds the slot as the first left it.
// Times are Unix instants in the database and run on while the server is down.
//
// Sections: replies · views and detail · searching and developing · harvesting ·
// registration
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/mine_notices.hpp"
#include "server/features/mine_slots.hpp"
#include "server/game/grant_reward.hpp"
#include "server/game/ledger.hpp"

namespace pq::server {

namespace {

using namespace mine_notice;
using content::MineRules;
using mine_slots::may_hold_another;
using mine_slots::seconds_left;
using mine_slots::unlocked;

int roll_kind(Services& services) { return static_cast<int>(services.random.weighted(services.content.mines.kind_weights)); }

/// The mine view always holds `mines` slots: a harvested mine makes room for a new,
/// undiscovered one.
void top_up_mines(Services& services) {
    const MineRules& rules = services.content.mines;
    for (int count = services.mines.count_in_view(MineRules::mine_view); count < rules.mines; ++count) {
        Slot slot;
        slot.view = MineRules::mine_view;
        slot.kind = roll_kind(services);
        slot.name = rules.mine_name + std::to_string(count + 1);
        services.mines.add(slot);
    }
}

// --- replies -----------------------------------------------------------------------------------

/// get_tian|id[name[kind|...: the slots of a view.
Reply listing(Services& services, int view) {
    Reply reply("get_tian");
    for (const Slot& slot : services.mines.in_view(view))
        reply.field(std::to_string(slot.id) + "[" + slot.name + "[" + std::to_string(slot.kind));
    return reply;
}

/// get_kuang_xq|kind|discoverer|occupant|matures|cooldown: a slot as the asker sees it.
Reply detail(Services& services, const Slot& slot, PlayerId asker) {
    const std::int64_t now = services.unix_time();
    Reply reply("get_kuang_xq");
    reply.field(slot.kind).field(mine_slots::name_of(services, slot.discoverer)).field(mine_slots::name_of(services, slot.occupant));
    if (slot.occupant) {
        reply.field(seconds_left(slot.matures_at, now));
    } else {
        reply.field(not_mined);
    }
    return reply.field(seconds_left(services.mines.cooldown_until(asker), now));
}

// --- views and detail --------------------------------------------------------------------------

void get_tian(Context& context, const Request& request) {
    if (!unlocked(context, request.player)) return;
    Services& services = context.services();
    const auto view = fields::whole(request.fields[0], MineRules::mine_view, services.content.mines.fields - 1);
    if (!view) return refuse(context, bad_request);
    if (*view == MineRules::mine_view && services.mines.count_in_view(*view) < services.content.mines.mines) {
        Transaction transaction(services.db);
        top_up_mines(services);
        transaction.commit();
    }
    context.send(listing(services, *view));
}

void get_kuang_xq(Context& context, const Request& request) {
    const auto slot = mine_slots::requested(context, request);
    if (!slot) return;
    context.send(detail(context.services(), *slot, request.player));
}

// --- searching and developing ------------------------------------------------------------------

void kuang_ss(Context& context, const Request& request) {
    const auto slot = mine_slots::requested(context, request);
    if (!slot) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    const MineRules& rules = services.content.mines;
    if (slot->occupant && *slot->occupant != request.player) return refuse(context, held_by_another);
    if (!slot->occupant && !may_hold_another(context, request.player)) return;
    if (!ledger.pay_gold(request.player, rules.search_gold)) return refuse(context, no_gold);

    const int kind = roll_kind(services);
    services.mines.searched(slot->id, kind, request.player, services.unix_time() + rules.maturing_seconds);
    ledger.reply(Reply("kuang_ss").field(kind));
    // The open detail panel shows the new discoverer and occupant at once, so the next tap
    // (占领 or 收获) is made on what the slot now is.
    if (const auto searched = services.mines.find(slot->id)) ledger.reply(detail(services, *searched, request.player));
    ledger.announce({request.player, EventKind::feature_used, 1, kind, "mine_search"});
    ledger.commit();
}

void kuang_cj(Context& context, const Request& request) {
    if (!unlocked(context, request.player)) return;
    Services& services = context.services();
    const MineRules& rules = services.content.mines;
    const auto view = fields::whole(request.fields[0], MineRules::mine_view, rules.fields - 1);
    if (!view) return refuse(context, bad_request);
    if (*view == MineRules::mine_view) return refuse(context, mines_not_developed);

    Ledger ledger(context);
    const int held = services.mines.count_in_view(*view);
    if (held >= rules.slots_per_view) return refuse(context, field_full);
    if (!may_hold_another(context, request.player)) return;
    if (!ledger.pay_gold(request.player, rules.develop_gold)) return refuse(context, no_gold);

    Slot slot;
    slot.view = *view;
    slot.kind = roll_kind(services);
    slot.name = rules.field_name + std::to_string(*view + 1) + "-" + std::to_string(held + 1);
    slot.discoverer = request.player;
    slot.occupant = request.player;
    slot.matures_at = services.unix_time() + rules.maturing_seconds;
    slot.id = services.mines.add(slot);
    ledger.reply(Reply("kuang_cj").field(slot.id).field(slot.name).field(slot.kind));
    ledger.announce({request.player, EventKind::feature_used, 1, slot.kind, "field_develop"});
    ledger.commit();
}

// --- harvesting --------------------------------------------------------------------------------

void kuang_sh(Context& context, const Request& request) {
    const auto slot = mine_slots::requested(context, request);
    if (!slot) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    if (slot->occupant != request.player) return refuse(context, not_yours);
    if (services.unix_time() < slot->matures_at) return refuse(context, not_matured);

    // The yield and the slot's end are one change: a slot is harvested once.
    services.mines.remove(slot->id);
    if (slot->view == MineRules::mine_view) top_up_mines(services);
    grant_reward(ledger, request.player, services.content.mines.harvest[static_cast<std::size_t>(slot->kind)], false);
    ledger.reply(Reply("kuang_sh"));
    ledger.announce({request.player, EventKind::feature_used, 1, slot->kind, "mine_harvest"});
    ledger.commit();
}

}  // namespace

void add_mine_commands(CommandTable& commands, GameHooks&) {
    commands.add({"get_tian", 1, 1, Access::player, get_tian});
    commands.add({"get_kuang_xq", 1, 1, Access::player, get_kuang_xq});
    commands.add({"kuang_ss", 1, 1, Access::player, kuang_ss});
    commands.add({"kuang_cj", 1, 1, Access::player, kuang_cj});
    commands.add({"kuang_sh", 1, 1, Access::player, kuang_sh});
}

}  // namespace pq::server
