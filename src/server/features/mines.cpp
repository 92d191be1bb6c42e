// The mine view and the 80 spirit fields: listing a view, a slot's detail, searching,
// developing an empty field slot, harvesting a matured slot and occupying another
// player's slot in a fight.
//
// Slots belong to the server, not to a player: everyone sees the same ones. Every change
// runs in one transaction on the event loop, so two players acting on one slot at once
// are served one after the other, and the second finds the slot as the first left it.
// Times are Unix instants in the database and run on while the server is down.
//
// Sections: replies · views and detail · searching and developing · harvesting ·
// occupying · registration
#include <limits>
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/mine_notices.hpp"
#include "server/features/player_level.hpp"
#include "server/game/grant_reward.hpp"
#include "server/game/ledger.hpp"
#include "server/game/occupation.hpp"

namespace pq::server {

namespace {

using namespace mine_notice;
using content::MineRules;

void refuse(Context& context, std::string_view text) { context.send(notice(text)); }

bool unlocked(Context& context, PlayerId player) {
    Services& services = context.services();
    if (player_level(services, player) >= services.content.mines.unlock_level) return true;
    refuse(context, locked_notice(services.content.mines.unlock_level, feature));
    return false;
}

int roll_kind(Services& services) { return static_cast<int>(services.random.weighted(services.content.mines.kind_weights)); }

std::string display_name(Services& services, const std::optional<PlayerId>& player) {
    if (!player) return std::string(nobody);
    const auto account = services.accounts.find(*player);
    return account ? account->display_name : std::string(nobody);
}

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

/// The player's slot named by the request's first field, unlocked; refuses otherwise.
std::optional<Slot> requested_slot(Context& context, const Request& request) {
    if (!unlocked(context, request.player)) return std::nullopt;
    const auto id = fields::id(request.fields[0]);
    if (!id) {
        refuse(context, bad_request);
        return std::nullopt;
    }
    auto slot = context.services().mines.find(*id);
    if (!slot) refuse(context, no_such_slot);
    return slot;
}

std::int64_t seconds_left(std::int64_t until, std::int64_t now) { return until > now ? until - now : 0; }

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
    const auto slot = requested_slot(context, request);
    if (!slot) return;
    Services& services = context.services();
    const std::int64_t now = services.unix_time();
    Reply reply("get_kuang_xq");
    reply.field(slot->kind).field(display_name(services, slot->discoverer)).field(display_name(services, slot->occupant));
    if (slot->occupant) {
        reply.field(seconds_left(slot->matures_at, now));
    } else {
        reply.field(not_mined);
    }
    reply.field(seconds_left(services.mines.cooldown_until(request.player), now));
    context.send(reply);
}

// --- searching and developing ------------------------------------------------------------------

bool may_hold_another(Context& context, PlayerId player) {
    Services& services = context.services();
    if (services.mines.held_by(player) < services.content.mines.max_held) return true;
    refuse(context, too_many(services.content.mines.max_held));
    return false;
}

void kuang_ss(Context& context, const Request& request) {
    const auto slot = requested_slot(context, request);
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
    const auto slot = requested_slot(context, request);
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

// --- occupying ---------------------------------------------------------------------------------

void zhanling(Context& context, const Request& request) {
    const auto slot = requested_slot(context, request);
    if (!slot) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    const MineRules& rules = services.content.mines;
    const std::int64_t now = services.unix_time();
    if (!slot->occupant) return refuse(context, unoccupied);
    const PlayerId defender = *slot->occupant;
    if (defender == request.player) return refuse(context, already_yours);
    if (const auto wait = seconds_left(services.mines.cooldown_until(request.player), now); wait > 0)
        return refuse(context, cooling_down(wait));
    if (const auto wait = seconds_left(slot->protected_until, now); wait > 0) return refuse(context, protected_for(wait));
    if (!may_hold_another(context, request.player)) return;

    const auto seed = static_cast<std::uint64_t>(services.random.between(0, std::numeric_limits<std::int64_t>::max()));
    const bool won = resolve_occupation(gather_occupation_side(services, request.player),
                                        gather_occupation_side(services, defender), seed);
    // Win or lose, the attacker waits before the next attempt.
    services.mines.set_cooldown_until(request.player, now + rules.occupy_cooldown_seconds);
    if (won && !services.mines.take_over(slot->id, defender, request.player, now + rules.protection_seconds))
        return refuse(context, held_by_another);
    ledger.reply(Reply("kuang_bat"));
    ledger.reply(notice(won ? occupied : beaten));
    if (won) {
        ledger.push(defender, notice(lost_to(slot->name, display_name(services, request.player))));
        ledger.announce({request.player, EventKind::feature_used, 1, slot->kind, "mine_occupy"});
    }
    ledger.commit();
}

}  // namespace

void add_mine_commands(CommandTable& commands, GameHooks&) {
    commands.add({"get_tian", 1, 1, Access::player, get_tian});
    commands.add({"get_kuang_xq", 1, 1, Access::player, get_kuang_xq});
    commands.add({"kuang_ss", 1, 1, Access::player, kuang_ss});
    commands.add({"kuang_cj", 1, 1, Access::player, kuang_cj});
    commands.add({"kuang_sh", 1, 1, Access::player, kuang_sh});
    commands.add({"zhanling", 1, 1, Access::player, zhanling});
}

}  // namespace pq::server
