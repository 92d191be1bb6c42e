// The item and fruit market. An item offer is part of its stack: `listed` items at one
// unit price, out of the held count until bought or taken back; its id is the stack's.
// Offers are reached from the chat line that announces them (`get_jy_wp`) or by
// searching a name (`wupin_ss`), and bought in part. Fruits are listed per kind and
// shown per kind; an offer left unsold goes back to its seller. Rules: docs/rules/market.md.
//
// Sections: helpers · listing items · browsing items · buying items · fruits · registration
#include <algorithm>
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/market_notices.hpp"
#include "server/game/chat_lines.hpp"
#include "server/game/ledger.hpp"
#include "server/game/mail.hpp"
#include "server/game/pushes.hpp"

namespace pq::server {

namespace {

using namespace market_notice;

// --- helpers -----------------------------------------------------------------------------------

const std::string& item_name(Services& services, int kind) {
    return services.content.items.names[static_cast<std::size_t>(kind)];
}

/// A count or unit price typed by the player, within the market's caps.
std::optional<std::int64_t> amount(std::string_view text, std::int64_t max) {
    const auto value = fields::whole(text, 1, static_cast<int>(max));
    if (!value) return std::nullopt;
    return *value;
}

/// id [ kind [ offered [ unit price [ price again: the buyer sends that last field back,
/// so a price changed meanwhile is refused rather than paid.
std::string wupin_jy(const ItemStack& stack) {
    return std::to_string(stack.id) + "[" + std::to_string(stack.kind) + "[" + std::to_string(stack.listed) + "[" +
           std::to_string(stack.price) + "[" + std::to_string(stack.price);
}

// --- listing items -----------------------------------------------------------------------------

/// wp_shangjia|stack|unit price|count: offers `count` more of a tradable stack, all the
/// stack offers then at the new price.
void wp_shangjia(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return context.send(notice(bad_request));
    Services& services = context.services();
    const auto& rules = services.content.market;
    const auto price = amount(request.fields[1], rules.max_unit_price);
    if (!price) return context.send(notice(bad_price));
    const auto count = amount(request.fields[2], rules.max_quantity);
    if (!count) return context.send(notice(bad_quantity));
    Ledger ledger(context);
    services.wallets.hold({request.player});
    const auto found = services.items.stack_by_id(*id);
    if (!found || found->seller != request.player) return context.send(notice(no_such_stack));
    const ItemStack& stack = found->stack;
    if (stack.bound) return context.send(notice(stack_bound));
    if (*count > stack.count) return context.send(notice(not_enough_items));
    if (stack.listed + *count > rules.max_quantity) return context.send(notice(bad_quantity));
    ledger.offer_items(request.player, stack, *count, *price);
    ledger.reply(Reply("wp_shangjia").field(stack.count - *count).field(stack.listed + *count));
    ledger.commit();
    // A new offer is told once; adding to it is not, so listing cannot flood the chat.
    if (rules.announce_item_offers && stack.listed == 0) {
        const std::string text = "上架了" + item_name(services, stack.kind) + "x" + std::to_string(*count) + ",单价" +
                                 std::to_string(*price) + ",点击查看";
        services.deliver_to_all(chat_lines::said(services.accounts.find(request.player)->display_name, text, stack.id));
    }
}

// --- browsing items ----------------------------------------------------------------------------

/// get_jy_wp|id: that offer, then the other offers of its kind, cheapest first, to compare.
void get_jy_wp(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return context.send(notice(bad_request));
    Services& services = context.services();
    const auto chosen = services.items.stack_by_id(*id);
    if (!chosen || chosen->stack.listed == 0) return context.send(notice(items_gone));
    Reply reply("get_jy_wp");
    reply.field(wupin_jy(chosen->stack));
    for (const ItemOffer& offer : services.items.offers_of_kind(chosen->stack.kind, services.content.market.rows_shown))
        if (offer.stack.id != chosen->stack.id) reply.field(wupin_jy(offer.stack));
    context.send(reply);
}

/// What the player holds of the named kinds, as "宝箱X3,银箱X1"; empty when nothing.
std::string held_of(Services& services, PlayerId player, const std::vector<int>& kinds) {
    std::vector<std::int64_t> held(static_cast<std::size_t>(services.content.items.kind_count()), 0);
    for (const ItemStack& stack : services.items.stacks(player))
        if (stack.kind >= 0 && static_cast<std::size_t>(stack.kind) < held.size()) held[static_cast<std::size_t>(stack.kind)] += stack.count;
    std::string text;
    for (const int kind : kinds) {
        const std::int64_t count = held[static_cast<std::size_t>(kind)];
        if (count <= 0) continue;
        if (!text.empty()) text += ",";
        text += services.content.items.names[static_cast<std::size_t>(kind)] + "X" + std::to_string(count);
    }
    return text;
}

/// wupin_ss|text: the offers of every item kind whose name holds the text, cheapest first.
/// The search sits in the backpack, so with nothing on offer it says what the bag holds of
/// those kinds instead of only that the market has none.
void wupin_ss(Context& context, const Request& request) {
    const std::string_view text = request.fields[0];
    if (text.empty()) return context.send(notice(no_name));
    Services& services = context.services();
    const auto& names = services.content.items.names;
    const int rows = services.content.market.rows_shown;
    std::vector<int> named;
    std::vector<ItemOffer> offers;
    for (int kind = 0; kind < services.content.items.kind_count(); ++kind) {
        if (names[static_cast<std::size_t>(kind)].find(text) == std::string::npos) continue;
        named.push_back(kind);
        for (ItemOffer& offer : services.items.offers_of_kind(kind, rows)) offers.push_back(std::move(offer));
    }
    if (named.empty()) return context.send(notice(no_such_kind));
    if (offers.empty()) {
        const std::string held = held_of(services, request.player, named);
        return context.send(notice(std::string(none_on_offer) + (held.empty() ? "" : ",背包里有" + held)));
    }
    std::stable_sort(offers.begin(), offers.end(),
                     [](const ItemOffer& a, const ItemOffer& b) { return a.stack.price < b.stack.price; });
    if (offers.size() > static_cast<std::size_t>(rows)) offers.resize(static_cast<std::size_t>(rows));
    Reply reply("get_jy_wp");
    for (const ItemOffer& offer : offers) reply.field(wupin_jy(offer.stack));
    context.send(reply);
}

// --- buying items ------------------------------------------------------------------------------

/// goumai_wp|id|count|price seen: buys `count` of the offer; on one's own offer, takes
/// that many back instead (there is no other way back for items).
void goumai_wp(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return context.send(notice(bad_request));
    Services& services = context.services();
    const auto& rules = services.content.market;
    const auto count = amount(request.fields[1], rules.max_quantity);
    if (!count) return context.send(notice(bad_quantity));
    const auto price_seen = amount(request.fields[2], rules.max_unit_price);
    if (!price_seen) return context.send(notice(bad_request));

    Ledger ledger(context);
    // Read inside the transaction: of two buyers, the second finds what the first left.
    const auto found = services.items.stack_by_id(*id);
    if (!found || found->stack.listed == 0) return context.send(notice(items_gone));
    const ItemStack& stack = found->stack;
    const PlayerId seller = found->seller;
    services.wallets.hold({request.player, seller});
    if (*count > stack.listed)
        return context.send(notice(std::string(not_enough_items) + ",只剩" + std::to_string(stack.listed) + "个"));
    const std::int64_t cap = services.content.items.max_stack;
    if (seller == request.player) {
        if (stack.count + *count > cap) return context.send(notice(stack_full));
        ledger.take_offered_items(seller, stack, *count, seller);
        ledger.reply(notice("下架成功,收回" + item_name(services, stack.kind) + "x" + std::to_string(*count)));
        return ledger.commit();
    }
    if (stack.price != *price_seen) return context.send(notice(price_changed));
    const auto own = services.items.stack(request.player, stack.kind, false);
    if ((own ? own->count : 0) + *count > cap) return context.send(notice(stack_full));
    const std::int64_t total = *count * stack.price;
    // One sale never moves more than a piece may cost: a sum the client can still show.
    if (total > rules.max_piece_price)
        return context.send(notice("总价太高了,一次最多" + std::to_string(rules.max_piece_price) + "金币"));
    if (!ledger.pay_gold(request.player, total)) return context.send(notice(no_gold));
    const std::int64_t fee = rules.fee(total);
    ledger.take_offered_items(seller, stack, *count, request.player);
    ledger.grant_gold(seller, total - fee);
    services.market.record(
        {seller, request.player, Goods::items, stack.id, stack.kind, *count, total, fee, services.unix_time()});
    send_mail(ledger, seller,
              "物品售出:" + item_name(services, stack.kind) + "x" + std::to_string(*count) + ",获得" +
                  std::to_string(total - fee) + "金币(手续费" + std::to_string(fee) + ")");
    ledger.reply(Reply("goumai_wp"));
    ledger.commit();
}

// --- fruits ------------------------------------------------------------------------------------

/// shangjia_guoshi|kind|count|unit price: fruits of one kind go on offer.
void shangjia_guoshi(Context& context, const Request& request) {
    const auto kind = fields::whole(request.fields[0], 0, attribute_count - 1);
    if (!kind) return context.send(notice(bad_request));
    Services& services = context.services();
    const auto& rules = services.content.market;
    const auto count = amount(request.fields[1], rules.max_quantity);
    if (!count) return context.send(notice(bad_quantity));
    const auto price = amount(request.fields[2], rules.max_unit_price);
    if (!price) return context.send(notice(bad_price));
    Ledger ledger(context);
    if (!ledger.spend_fruits(request.player, *kind, *count)) return context.send(notice(not_enough_fruits));
    services.items.add_fruit_offer(request.player, *kind, *count, *price, services.unix_time());
    ledger.reply(notice("上架成功"));
    ledger.commit();
}

/// get_jiaoyi|kind: the offers of one fruit kind, cheapest first, each count[price[id.
void get_jiaoyi(Context& context, const Request& request) {
    const auto kind = fields::whole(request.fields[0], 0, attribute_count - 1);
    if (!kind) return context.send(notice(bad_request));
    Services& services = context.services();
    Reply reply("get_jiaoyi");
    for (const FruitOffer& offer : services.items.fruit_offers(*kind, services.content.market.rows_shown))
        reply.field(std::to_string(offer.count) + "[" + std::to_string(offer.price) + "[" + std::to_string(offer.id));
    context.send(reply);
}

/// At sign-in, fruit offers older than `fruit_offer_hours` go back to their seller.
void return_old_fruit_offers(Context& context, PlayerId player) {
    Services& services = context.services();
    const std::int64_t before = services.unix_time() - std::int64_t{services.content.market.fruit_offer_hours} * 3600;
    // Most sign-ins find none: look before taking the write lock, then again inside it.
    if (services.items.fruit_offers_listed_before(player, before).empty()) return;
    Ledger ledger(context);
    const auto offers = services.items.fruit_offers_listed_before(player, before);
    for (const FruitOffer& offer : offers) {
        services.items.remove_fruit_offer(offer.id);
        ledger.grant_fruits(player, offer.kind, offer.count);
        ledger.reply(notice("上架的" + services.content.items.fruit_names[static_cast<std::size_t>(offer.kind)] +
                            "果实x" + std::to_string(offer.count) + "没有卖出,已经退回"));
    }
    ledger.commit();
}

}  // namespace

void add_item_market_commands(CommandTable& commands, GameHooks& hooks) {
    commands.add({"wp_shangjia", 3, 3, Access::player, wp_shangjia, true});
    commands.add({"get_jy_wp", 1, 1, Access::player, get_jy_wp});
    commands.add({"wupin_ss", 1, 1, Access::player, wupin_ss});
    commands.add({"goumai_wp", 3, 3, Access::player, goumai_wp, true});
    commands.add({"shangjia_guoshi", 3, 3, Access::player, shangjia_guoshi, true});
    commands.add({"get_jiaoyi", 1, 1, Access::player, get_jiaoyi});
    hooks.on_sign_in.add(return_old_fruit_offers);
}

}  // namespace pq::server
