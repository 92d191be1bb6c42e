// Equipment: the listing, a piece's detail beside the one worn in its slot, wearing and
// taking off, locking, selling (one or every unlocked bag piece), enhancing, raising the
// rank, refining and replacing the mutation, dismantling red pieces, and the search.
//
// Sections: listing and detail · wearing and locking · selling and
// dismantling · upgrades · mutations · search · registration
#include <string>

#include "server/features/equipment_notices.hpp"
#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/game/fighter_stats.hpp"
#include "server/game/ledger.hpp"
#include "server/game/piece_roll.hpp"
#include "server/game/pushes.hpp"
#include "server/game/records.hpp"
#include "server/game/relic_pushes.hpp"

namespace pq::server {

namespace {

using namespace equipment_notice;
using content::EquipmentRules;

std::string piece_name(const EquipmentRules& rules, const Piece& piece) { return rules.piece_name(piece.level, piece.kind); }

/// The player's piece named by the request's first field; refuses and gives nothing when
/// the field is no id or the piece is not theirs.
std::optional<Piece> requested_piece(Context& context, const Request& request) {
    // The refusal has already been sent when this comes back empty, so callers just return and
    // must not refuse again.
    const auto id = fields::id(request.fields[0]);
    if (!id) {
        refuse(context, bad_request);
        return std::nullopt;
    }
    // The lookup is tied to the player, so an id belonging to someone else gets the same answer as
    // one that doesn't exist.
    auto piece = context.services().equipment.find(request.player, *id);
    if (!piece) refuse(context, no_such_piece);
    return piece;
}

// --- listing and detail ------------------------------------------------------------------------

void get_wuqi(Context& context, const Request& request) {
    // The listing and the count are two separate replies, sent in this order; nothing is changed.
    Services& services = context.services();
    context.send(pushes::equipment(services, request.player));
    context.send(pushes::equipment_count(services, request.player));
}

/// wuqiXq: the piece; then, when its slot on the tab's fighter holds a piece, that one
/// (the piece itself when it is the one worn there); then the piece's rank.
void wuqiXq(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    // 0 is the character's tab and 1 the pet's, as in chuanxie.
    const auto style = fields::whole(request.fields[1], 0, 1);
    if (!style) return refuse(context, bad_request);
    Services& services = context.services();
    const EquipmentRules& rules = services.content.equipment;
    const Fighter fighter = *style == 0 ? Fighter::character : Fighter::pet;

    Reply reply("wuqiXq");
    records::add_piece_parts(reply, rules, *piece);
    // The slot comes from the tab's fighter and the asked piece's kind, so the comparison is with
    // a piece of the same kind. When the slot is empty, this block is left out and the rank
    // follows the first piece's parts directly; a reader must allow for both lengths.
    if (const auto worn = services.equipment.worn_in(request.player, worn_value(fighter, piece->kind))) {
        records::add_piece_parts(reply, rules, *worn);
    }
    reply.field(piece->rank);
    context.send(reply);
}

// --- wearing and locking -----------------------------------------------------------------------

void chuanxie(Context& context, const Request& request) {
    // One command both wears and takes off: the piece's current state decides which. The tab field
    // is checked in both cases but matters only when putting on.
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    const auto style = fields::whole(request.fields[1], 0, 1);
    if (!style) return refuse(context, bad_request);
    Ledger ledger(context);
    Services& services = ledger.services();
    // Any nonzero value means worn, whichever fighter wears it, and 0 puts the piece back in the
    // bag.
    if (piece->worn != 0) {
        services.equipment.set_worn(piece->id, 0);
    } else {
        // The level is checked only when putting on, so taking off can't be blocked by it. It is
        // the account's level that counts, for the pet's pieces too.
        if (piece->level > services.accounts.find(request.player)->level) return refuse(context, level_too_low);
        // The slot number holds both the fighter and the kind. Its sign tells the fighter, as
        // ss_wuqi reads it: above zero for the character, below zero for the pet.
        const int slot = worn_value(*style == 0 ? Fighter::character : Fighter::pet, piece->kind);
        // The slot's old piece goes back to the bag first: one piece per slot.
        if (const auto old = services.equipment.worn_in(request.player, slot)) services.equipment.set_worn(old->id, 0);
        services.equipment.set_worn(piece->id, slot);
    }
    ledger.reply(Reply("chuanxie"));
    // What is worn decides the five-element points.
    ledger.reply(relic_pushes::elements(services, request.player));
    // Both branches meet here, so taking off and wearing send the same two replies. The points are
    // built after set_worn, so they reflect the new state.
    ledger.commit();
}

void suoding(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    Ledger ledger(context);
    // A toggle: the piece was read before the change, so its old flag is negated here and in the
    // reply. A locked piece (true) is stored as unlocked and answered with 0; an unlocked one is
    // answered with 1.
    ledger.services().equipment.set_locked(piece->id, !piece->locked);
    ledger.reply(Reply("suoding").field(piece->locked ? 0 : 1));
    ledger.commit();
}

// --- selling and dismantling -------------------------------------------------------------------

/// Why a piece cannot leave the player's hands, if it cannot.
std::optional<std::string_view> kept_back(const Piece& piece) {
    // Shared by selling one piece, selling the whole bag and dismantling, so a new reason added
    // here protects pieces from all three. The lock is tested first: a piece both locked and worn
    // is reported as locked.
    if (piece.locked) return piece_locked;
    if (piece.worn != 0) return piece_worn;
    return std::nullopt;
}

void chushou(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    // Tested before the ledger is opened, so a kept piece is refused with nothing started.
    if (const auto why = kept_back(*piece)) return refuse(context, *why);
    Ledger ledger(context);
    Services& services = ledger.services();
    // The piece is a local copy, so its level, quality and enhancement can still be priced after
    // the row is gone.
    services.equipment.remove(piece->id);
    ledger.grant_gold(request.player, services.content.equipment.sell_price(piece->level, piece->quality,
                                                                             piece->enhancement));
    ledger.equipment_changed(request.player);
    ledger.reply(Reply("chushou"));
    ledger.commit();
}

// Takes no fields: whatever kept_back lets through is sold. The total is paid in one grant rather
// than one per piece.
void yijian(Context& context, const Request& request) {
    Ledger ledger(context);
    Services& services = ledger.services();
    const EquipmentRules& rules = services.content.equipment;
    int sold = 0;
    std::int64_t gold = 0;
    for (const Piece& piece : services.equipment.pieces(request.player)) {
        // Locked and worn pieces are skipped without a word and count toward neither the number
        // nor the gold.
        if (kept_back(piece)) continue;
        services.equipment.remove(piece.id);
        gold += rules.sell_price(piece.level, piece.quality, piece.enhancement);
        ++sold;
    }
    // Reaching this with zero means nothing was removed either, so there is nothing to undo.
    if (sold == 0) return refuse(context, nothing_to_sell);
    ledger.grant_gold(request.player, gold);
    ledger.equipment_changed(request.player);
    // The whole listing is sent again, as many pieces may have gone at once; chushou sends only
    // its short answer.
    ledger.reply(pushes::equipment(services, request.player));
    ledger.reply(notice("一键出售了" + std::to_string(sold) + "件装备,获得" + std::to_string(gold) + "金币"));
    ledger.commit();
}

void wuqi_fenjie(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    if (const auto why = kept_back(*piece)) return refuse(context, *why);
    Ledger ledger(context);
    Services& services = ledger.services();
    const EquipmentRules& rules = services.content.equipment;
    // The quality must match exactly; a higher one would be refused as well.
    if (piece->quality != rules.dismantle_quality) return refuse(context, not_red);
    services.equipment.remove(piece->id);
    // The yield depends on the piece's level alone, so enhancement and rank put into it bring back
    // nothing extra.
    ledger.grant_items(request.player, rules.dismantle_material, rules.dismantle_yield(piece->level), true);
    ledger.equipment_changed(request.player);
    ledger.reply(Reply("wuqi_fenjie"));
    // Announced before the commit, so whatever follows from the event belongs to the same change.
    ledger.announce({request.player, EventKind::feature_used, 1, piece->quality, "dismantle"});
    ledger.commit();
}

// --- upgrades ----------------------------------------------------------------------------------

/// Pays gold and a material for an upgrade; refuses (and changes nothing) when short.
bool pay_upgrade(Context& context, Ledger& ledger, PlayerId player, std::int64_t gold, int material,
                 std::int64_t count) {
    Services& services = ledger.services();
    // Both stocks are tested before the material is touched, and the material before the gold.
    // Someone short of stones thus keeps their gold, and someone short of gold keeps their stones.
    if (ledger.items_held(player, material) < count) {
        // The material number is also its index in the item names, so the refusal can say which
        // item is lacking.
        refuse(context, services.content.items.names[static_cast<std::size_t>(material)] + "不够");
        return false;
    }
    if (!ledger.pay_gold(player, gold)) {
        refuse(context, no_gold);
        return false;
    }
    // The count was checked above, so this is expected to succeed. On true both prices are paid,
    // and the caller must carry on to its commit.
    return ledger.spend_items(player, material, count);
}

void qianghua(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    const EquipmentRules& rules = services.content.equipment;
    // Tested before paying, so a piece at the top costs nothing.
    if (piece->enhancement >= rules.enhance_max) return refuse(context, enhance_top);
    // The level being tried for, which also sets the price: going from +4 to +5 costs 5 times the
    // gold step and 5 times the stone step.
    const int step = piece->enhancement + 1;
    if (!pay_upgrade(context, ledger, request.player, rules.enhance_gold_per_step * step, rules.enhance_material,
                     rules.enhance_stones_per_step * step))
        return;
    // A failed try still costs what it cost: the chance is shown before each try.
    if (services.random.percent(rules.enhance_chance(piece->enhancement))) {
        services.equipment.set_enhancement(piece->id, step);
        ledger.reply(Reply("qianghua"));
    } else {
        // A failure answers with a notice and no "qianghua" reply, so that reply stands for
        // success alone.
        ledger.reply(notice(enhance_failed));
    }
    // Sent for success and failure alike, with the level tried for, so listeners count tries and
    // can't tell from this event whether one succeeded.
    ledger.announce({request.player, EventKind::feature_used, step, piece->quality, "enhance"});
    ledger.commit();
}

void shengjie(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    const EquipmentRules& rules = services.content.equipment;
    // The limit is tested before the payment, as in qianghua.
    if (piece->rank >= rules.rank_max) return refuse(context, rank_top);
    // Priced like enhancing, by the rank being reached: from rank 2 to 3 costs 3 times each step.
    // There is no roll here, so once paid the rank always rises.
    const int step = piece->rank + 1;
    if (!pay_upgrade(context, ledger, request.player, rules.rank_gold_per_step * step, rules.rank_material,
                     rules.rank_material_per_step * step))
        return;
    services.equipment.set_rank(piece->id, step);
    ledger.reply(Reply("shengjie"));
    ledger.announce({request.player, EventKind::feature_used, step, piece->quality, "rank"});
    ledger.commit();
}

// --- mutations ---------------------------------------------------------------------------------

void get_bianyi2(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    // The piece's own mutation first, then the one waiting to replace it; 0 in the second field
    // means none is waiting.
    context.send(Reply("get_bianyi2").field(piece->mutation).field(piece->refined));
}

/// xilian2: rolls a mutation that waits beside the piece's own until it replaces it.
/// Refining binds the piece to its owner.
void xilian2(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    const EquipmentRules& rules = services.content.equipment;
    // The price is flat: neither the piece's level nor earlier refinings change it.
    if (!pay_upgrade(context, ledger, request.player, rules.refine_gold, rules.refine_material,
                     rules.refine_material_count))
        return;
    // The roll gives an index into the weights. Index 0 means no mutation came out, and the price
    // is still spent.
    const int tier = static_cast<int>(services.random.weighted(rules.refine_tier_weights));
    int refined = 0;
    if (tier > 0) {
        const int family = static_cast<int>(services.random.between(0, EquipmentRules::mutation_families - 1));
        // Family and tier are packed into one number that starts at 1, leaving 0 free for "none".
        // If there were 5 tiers, family 2 with tier 3 would give 2 * 5 + 3 = 13, and family 0 with
        // tier 1 would give 1.
        refined = family * EquipmentRules::mutation_tiers + tier;
    }
    // The piece's own mutation is written back unchanged. The new roll overwrites one still
    // waiting, even when it came out as 0, so an unclaimed mutation is lost by refining again. The
    // last argument binds the piece.
    services.equipment.set_mutations(piece->id, piece->mutation, refined, true);
    ledger.reply(Reply("xilian").field(refined).field(1));
    ledger.announce({request.player, EventKind::feature_used, 1, refined, "refine"});
    ledger.commit();
}

void tihuan(Context& context, const Request& request) {
    const auto piece = requested_piece(context, request);
    if (!piece) return;
    // 0 means nothing waits. Without this test the piece's own mutation would be overwritten with
    // none.
    if (piece->refined == 0) return refuse(context, nothing_refined);
    Ledger ledger(context);
    // The waiting mutation becomes the piece's own and the waiting place is emptied, so a second
    // call is refused. The old mutation is not kept anywhere, and the bound flag stays as it was.
    // Replacing is free, since xilian2 took the payment.
    ledger.services().equipment.set_mutations(piece->id, piece->refined, 0, piece->bound);
    ledger.reply(Reply("tihuan").field(piece->refined).field(0));
    ledger.commit();
}

// --- search ------------------------------------------------------------------------------------

/// ss_wuqi: tells where a piece with that id is among the player's own.
void ss_wuqi(Context& context, const Request& request) {
    // Doesn't use requested_piece because the search has its own texts for a malformed id and for
    // a miss.
    const auto id = fields::id(request.fields[0]);
    if (!id) return refuse(context, bad_search);
    Services& services = context.services();
    const auto piece = services.equipment.find(request.player, *id);
    if (!piece) return refuse(context, not_found);
    // The sign of the worn value tells who wears the piece, and 0 means it lies in the bag.
    const char* where = piece->worn > 0 ? "角色穿戴中" : piece->worn < 0 ? "宠物穿戴中" : "在背包里";
    context.send(notice("ID " + std::to_string(piece->id) + ": Lv" + std::to_string(piece->level) +
                        piece_name(services.content.equipment, *piece) + " +" + std::to_string(piece->enhancement) +
                        "," + where + (piece->locked ? ",已锁定" : "")));
}

// --- registration ------------------------------------------------------------------------------

void give_starter_equipment(Services& services, PlayerId player) {
    // Runs once per new account. Level, quality and kind are fixed by the content, while
    // roll_piece draws the rest from the random source.
    for (const auto& p : services.content.starter.equipment) {
        Piece piece = roll_piece(services.content.equipment, services.random, p.level, p.quality, p.kind);
        // The content's worn value is used for its sign only: the real slot is worked out from the
        // fighter and the kind. A value of 0 leaves the piece in the bag.
        if (p.worn != 0) piece.worn = worn_value(p.worn > 0 ? Fighter::character : Fighter::pet, p.kind);
        services.equipment.add(player, piece);
    }
}

}  // namespace

void add_equipment_commands(CommandTable& commands, GameHooks& hooks) {
    // Handlers read request.fields by index unchecked, so the counts must cover what each reads:
    // wuqiXq and chuanxie take the piece and the tab, most others the piece alone.
    commands.add({"get_wuqi", 0, 0, Access::player, get_wuqi});
    commands.add({"wuqiXq", 2, 2, Access::player, wuqiXq});
    commands.add({"chuanxie", 2, 2, Access::player, chuanxie});
    commands.add({"suoding", 1, 1, Access::player, suoding});
    commands.add({"chushou", 1, 1, Access::player, chushou});
    commands.add({"yijian", 0, 0, Access::player, yijian});
    commands.add({"wuqi_fenjie", 1, 1, Access::player, wuqi_fenjie});
    commands.add({"qianghua", 1, 1, Access::player, qianghua});
    commands.add({"shengjie", 1, 1, Access::player, shengjie});
    commands.add({"get_bianyi2", 1, 1, Access::player, get_bianyi2});
    commands.add({"xilian2", 1, 1, Access::player, xilian2});
    commands.add({"tihuan", 1, 1, Access::player, tihuan});
    commands.add({"ss_wuqi", 1, 1, Access::player, ss_wuqi});
    hooks.on_register.add(give_starter_equipment);
}

}  // namespace pq::server
