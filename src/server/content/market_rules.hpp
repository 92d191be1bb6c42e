#pragma once

#include <cstdint>

#include "server/content/content_reader.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// The market's numbers (market.json): the seller's fee, the price and quantity caps,
/// and what realm time costs.
struct MarketRules {
    int fee_percent = 5;                          ///< of every sale, kept by the market
    std::int64_t max_unit_price = 100'000'000;    ///< an item or fruit, each
    std::int64_t max_piece_price = 1'000'000'000; ///< a piece of equipment, and any one sale in all
    std::int64_t max_quantity = 999'999;          ///< items or fruits in one offer or one purchase
    int rows_shown = 50;                          ///< offers in one listing reply, cheapest first
    int fruit_offer_hours = 24;                   ///< an unsold fruit offer goes back to its seller after this
    bool announce_item_offers = true;             ///< a new item offer is told in the chat
    std::int64_t realm_gold_per_minute = 20;
    std::int64_t realm_max_per_purchase = 600;
    std::int64_t realm_max_held = 6000;

    /// What the market keeps of a sale of `price`: rounded down, so a sale of 19 at 5%
    /// keeps nothing and the seller gets all 19.
    std::int64_t fee(std::int64_t price) const { return price * fee_percent / 100; }
};

/// Chat, broadcast and rankings (social.json).
struct SocialRules {
    std::int64_t broadcast_gold = 2000;
    int mailbox_shown = 50;          ///< mails in one listing, oldest first
    int mailbox_kept_notices = 100;  ///< past this many mails, the oldest that carry nothing go
    int ranking_rows = 20;
    int power_refresh_seconds = 60;  ///< the power ranking is computed at most this often
    /// Power in the rankings: each of the five final stats of the character and the pet,
    /// times its weight, added up.
    StatValues power_weights;
};

MarketRules parse_market_rules(const Entry& root);
SocialRules parse_social_rules(const Entry& root);

}  // namespace pq::server::content
