#pragma once

#include <cstdint>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// What changed hands in one sale.
enum class Goods { piece = 0, items = 1, fruits = 2 };

struct Sale {
    PlayerId seller = 0;
    PlayerId buyer = 0;
    Goods goods = Goods::piece;
    std::int64_t goods_id = 0;  ///< the piece, the stack or the fruit offer
    int kind = 0;               ///< the piece's, item's or fruit's kind
    std::int64_t count = 1;
    std::int64_t price = 0;     ///< what the buyer paid, in all
    std::int64_t fee = 0;       ///< what the market kept of it
    std::int64_t sold_at = 0;
};

/// The market's own tables: the record of every sale (what the fees add up to, what a
/// restart must still show) and each player's realm time.
class MarketStore {
public:
    static const Schema& schema();

    explicit MarketStore(Database& db);

    std::int64_t record(const Sale& sale);

    std::int64_t realm_minutes(PlayerId player);
    void set_realm_minutes(PlayerId player, std::int64_t minutes);

private:
    Statement insert_sale_;
    Statement select_realm_;
    Statement upsert_realm_;
};

}  // namespace pq::server
