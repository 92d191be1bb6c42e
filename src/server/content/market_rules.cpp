/*
 * Reads the market's limits and prices, and separately the chat, mailbox and ranking settings. The
 * two parsers share only the billion bound and work on different content trees. Both return plain
 * values whose ranges were given to the reader.
 */
#include "server/content/market_rules.hpp"

namespace pq::server::content {

namespace {
// Two amounts at this cap multiply to 10^18, which still fits a signed 64-bit integer (about 9.2 *
// 10^18).
constexpr std::int64_t billion = 1'000'000'000;
}  // namespace

MarketRules parse_market_rules(const Entry& root) {
    MarketRules rules;
    rules.fee_percent = static_cast<int>(root.integer("fee_percent", 0, 100));
    rules.max_unit_price = root.integer("max_unit_price", 1, billion);
    rules.max_piece_price = root.integer("max_piece_price", 1, billion);
    // Quantity × unit price must stay a sum a wallet can hold.
    rules.max_quantity = root.integer("max_quantity", 1, billion);
    rules.rows_shown = static_cast<int>(root.integer("rows_shown", 1, 500));
    // Up to a year, in hours: 8760.
    rules.fruit_offer_hours = static_cast<int>(root.integer("fruit_offer_hours", 1, 24 * 365));
    rules.announce_item_offers = root.truth("announce_item_offers");
    const Entry realm = root.child("realm_time");
    rules.realm_gold_per_minute = realm.integer("gold_per_minute", 1, billion);
    rules.realm_max_per_purchase = realm.integer("max_per_purchase", 1, billion);
    // Stays under 2147483647, the largest signed 32-bit number.
    rules.realm_max_held = realm.integer("max_held", 1, 2'000'000'000);
    realm.done();
    root.done();
    return rules;
}

SocialRules parse_social_rules(const Entry& root) {
    SocialRules rules;
    rules.broadcast_gold = root.integer("broadcast_gold", 0, billion);
    const Entry mailbox = root.child("mailbox");
    rules.mailbox_shown = static_cast<int>(mailbox.integer("shown", 1, 500));
    rules.mailbox_kept_notices = static_cast<int>(mailbox.integer("kept_notices", 1, 100'000));
    mailbox.done();
    const Entry rankings = root.child("rankings");
    rules.ranking_rows = static_cast<int>(rankings.integer("rows", 1, 200));
    rules.power_refresh_seconds = static_cast<int>(rankings.integer("power_refresh_seconds", 0, 86'400));
    rankings.done();
    const Entry weights = root.child("power_weights");
    // Every stat is read, with no fallback for a missing one; a stat that should not add to power
    // is given weight 0.
    for (const Stat stat : all_stats) rules.power_weights[stat] = weights.integer(stat_key(stat), 0, 1000);
    weights.done();
    root.done();
    return rules;
}

}  // namespace pq::server::content
