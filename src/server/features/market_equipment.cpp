// The equipment market: browsing offers by level tier and kind, a piece's detail (from
// the market or from a chat share), listing a bag piece, and buying or withdrawing one.
// A listed piece stays its seller's but leaves their bag; a sale moves the piece, the
// buyer's gold and the seller's takings (less the fee) in one transaction. Rules:
// docs/rules/market.md.
//
// Sections: helpers · browsing and detail · listing · buying and withdrawing · registration
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/market_notices.hpp"
#include "server/game/ledger.hpp"
#include "server/game/mail.hpp"
#include "server/game/records.hpp"

namespace pq::server {

namespace {

using namespace market_notice;

// --- helpers -----------------------------------------------------------------------------------

/// The tiers the client's thirteen buttons name: ten levels each, the last open-ended.
constexpr int tier_count = 13;
constexpr int levels_per_tier = 10;

std::string piece_title(Services& services, const Piece& piece) {
    const auto& rules = services.content.equipment;
    return "Lv" + std::to_string(piece.level) + " " + rules.piece_name(piece.level, piece.kind) + " +" +
           std::to_string(piece.enhancement);
}

Reply listing(std::string_view type, const std::vector<PieceOffer>& offers) {
    Reply reply(type);
    for (const PieceOffer& offer : offers) reply.field(records::wuqi(offer.piece));
    return reply;
}

// --- browsing and detail -----------------------------------------------------------------------

/// get_jiaoyi2|tier|kind: other players' offers of that kind and tier, cheapest first.
void get_jiaoyi2(Context& context, const Request& request) {
    const auto tier = fields::whole(request.fields[0], 0, tier_count - 1);
    Services& services = context.services();
    const auto kind = fields::whole(request.fields[1], 0, static_cast<int>(services.content.equipment.kinds.size()) - 1);
    if (!tier || !kind) return context.send(notice(bad_request));
    const int min_level = *tier * levels_per_tier;
    const int max_level = *tier == tier_count - 1 ? services.content.equipment.max_level : min_level + levels_per_tier - 1;
    context.send(listing("get_jiaoyi2", services.equipment.offers(min_level, max_level, *kind, request.player,
                                                                  services.content.market.rows_shown)));
}

/// wodeshangjia: the player's own offers, answered as get_jiaoyi3.
void wodeshangjia(Context& context, const Request& request) {
    context.send(listing("get_jiaoyi3", context.services().equipment.offers_of(request.player)));
}

/// `price` is shown as it stands after "价格:".
Reply detail(Services& services, const Piece& piece, const std::string& price) {
    Reply reply("wuqiXq_jiaoyi");
    records::add_piece_stats(reply, services.content.equipment, piece);
    return reply.field(price).field(records::element_tags(piece));
}

/// What an offer costs and who sells it: the listing rows carry neither.
std::string price_and_seller(Services& services, const PieceOffer& offer) {
    const auto seller = services.accounts.find(offer.seller);
    return std::to_string(offer.price) + "金币  卖家:" + (seller ? seller->display_name : std::string("?"));
}

/// wuqiXq_jiaoyi|id: an offer's stats, mutation, price with its seller, and element tags.
void wuqiXq_jiaoyi(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return context.send(notice(bad_request));
    Services& services = context.services();
    const auto offer = services.equipment.offer(*id);
    if (!offer) return context.send(notice(piece_gone));
    context.send(detail(services, offer->piece, price_and_seller(services, *offer)));
}

/// wuqiXq_jiaoyi_fx|id: a piece shared in the chat, answered as a detail to look at.
/// Any piece can be looked at: the detail holds nothing a share would not show.
void wuqiXq_jiaoyi_fx(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return context.send(notice(bad_request));
    Services& services = context.services();
    const auto piece = services.equipment.any(*id);
    if (!piece) return context.send(notice(no_such_piece));
    const auto offer = services.equipment.offer(*id);
    context.send(detail(services, *piece, std::to_string(offer ? offer->price : 0)));
}

// --- listing -----------------------------------------------------------------------------------

/// shangjia|id|price: a bag piece of the player's goes on offer.
void shangjia(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return context.send(notice(bad_request));
    Services& services = context.services();
    const auto& rules = services.content.market;
    const auto price = fields::whole(request.fields[1], 1, static_cast<int>(rules.max_piece_price));
    if (!price) return context.send(notice(bad_price));
    Ledger ledger(context);
    const auto piece = services.equipment.find(request.player, *id);
    if (!piece) return context.send(notice(no_such_piece));
    if (piece->locked) return context.send(notice(piece_locked));
    if (piece->worn != 0) return context.send(notice(piece_worn));
    if (piece->bound) return context.send(notice(piece_bound));
    ledger.offer_piece(request.player, piece->id, *price);
    ledger.reply(Reply("shangjia"));
    ledger.commit();
}

// --- buying and withdrawing --------------------------------------------------------------------

void buy(Context& context, Ledger& ledger, PlayerId buyer, const PieceOffer& offer) {
    Services& services = ledger.services();
    if (offer.seller == buyer) return context.send(notice(own_piece));
    services.wallets.hold({buyer, offer.seller});
    if (services.equipment.count(buyer) >= services.content.equipment.bag_capacity) return context.send(notice(bag_full));
    if (!ledger.pay_gold(buyer, offer.price)) return context.send(notice(no_gold));
    const std::int64_t fee = services.content.market.fee(offer.price);
    ledger.reply(Reply("goumai_wq"));  // the answer before the piece it brings
    ledger.hand_over_piece(offer.piece, buyer);
    ledger.grant_gold(offer.seller, offer.price - fee);
    services.market.record({offer.seller, buyer, Goods::piece, offer.piece.id, offer.piece.kind, 1, offer.price, fee,
                            services.unix_time()});
    send_mail(ledger, offer.seller,
              "装备售出:" + piece_title(services, offer.piece) + ",获得" + std::to_string(offer.price - fee) +
                  "金币(手续费" + std::to_string(fee) + ")");
    ledger.commit();
}

void withdraw(Context& context, Ledger& ledger, PlayerId player, const PieceOffer& offer) {
    Services& services = ledger.services();
    if (offer.seller != player) return context.send(notice(not_your_offer));
    if (services.equipment.count(player) >= services.content.equipment.bag_capacity) return context.send(notice(bag_full));
    ledger.reply(Reply("xiajia_wq"));
    ledger.hand_over_piece(offer.piece, player);
    ledger.commit();
}

/// goumai_wq|id|mode: mode 2 buys the offer, mode 3 withdraws one's own.
void goumai_wq(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    const auto mode = fields::whole(request.fields[1], 2, 3);
    if (!id || !mode) return context.send(notice(bad_request));
    Ledger ledger(context);
    // Read inside the transaction: of two buyers, the second finds the offer gone.
    const auto offer = ledger.services().equipment.offer(*id);
    if (!offer) return context.send(notice(piece_gone));
    if (*mode == 2) return buy(context, ledger, request.player, *offer);
    withdraw(context, ledger, request.player, *offer);
}

}  // namespace

void add_equipment_market_commands(CommandTable& commands, GameHooks&) {
    commands.add({"get_jiaoyi2", 2, 2, Access::player, get_jiaoyi2});
    commands.add({"wodeshangjia", 0, 0, Access::player, wodeshangjia});
    commands.add({"wuqiXq_jiaoyi", 1, 1, Access::player, wuqiXq_jiaoyi});
    commands.add({"wuqiXq_jiaoyi_fx", 1, 1, Access::player, wuqiXq_jiaoyi_fx});
    commands.add({"shangjia", 2, 2, Access::player, shangjia, true});
    commands.add({"goumai_wq", 2, 2, Access::player, goumai_wq, true});
}

}  // namespace pq::server
