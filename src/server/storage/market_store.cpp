/*
 * Appends sales to a ledger and keeps one minutes value per player. The two tables share a schema
 * and a constructor but no data. Sales are only inserted here, while a player's minutes row is
 * overwritten in place.
 */
#include "server/storage/market_store.hpp"

namespace pq::server {

// The CHECK on goods mirrors the values of Goods, so a new enumerator needs a wider range here.
// goods_id has no REFERENCES, since the kind of thing it names depends on goods.
const Schema& MarketStore::schema() {
    static const Schema market{
        "market",
        {
            "CREATE TABLE market_sales ("
            " id INTEGER PRIMARY KEY,"
            " seller_id INTEGER NOT NULL REFERENCES accounts (id),"
            " buyer_id INTEGER NOT NULL REFERENCES accounts (id),"
            " goods INTEGER NOT NULL CHECK (goods BETWEEN 0 AND 2),"
            " goods_id INTEGER NOT NULL,"
            " kind INTEGER NOT NULL,"
            " count INTEGER NOT NULL CHECK (count > 0),"
            " price INTEGER NOT NULL CHECK (price > 0),"
            " fee INTEGER NOT NULL CHECK (fee >= 0 AND fee <= price),"
            " sold_at INTEGER NOT NULL);"
            "CREATE TABLE realm_time ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " minutes INTEGER NOT NULL CHECK (minutes >= 0))",
        },
    };
    return market;
}

MarketStore::MarketStore(Database& db)
    : insert_sale_(db.prepare(
          "INSERT INTO market_sales (seller_id, buyer_id, goods, goods_id, kind, count, price, fee, sold_at)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING id")),
      select_realm_(db.prepare("SELECT minutes FROM realm_time WHERE player_id = ?1")),
      upsert_realm_(db.prepare(
          "INSERT INTO realm_time (player_id, minutes) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET minutes = excluded.minutes")) {}

// The table refuses a price of 0, so a Sale left at its defaults fails; a price of 100 with a fee
// of 5 passes.
std::int64_t MarketStore::record(const Sale& s) {
    const auto id = insert_sale_.first_integer({s.seller, s.buyer, std::int64_t{static_cast<int>(s.goods)}, s.goods_id,
                                                std::int64_t{s.kind}, s.count, s.price, s.fee, s.sold_at});
    if (!id) throw DatabaseError("sale insert returned no id");
    return *id;
}

std::int64_t MarketStore::realm_minutes(PlayerId player) { return select_realm_.first_integer({player}).value_or(0); }

// Replaces the total rather than adding to it: with 30 stored and 45 passed, 45 remains, so a
// caller adding time passes the new sum.
void MarketStore::set_realm_minutes(PlayerId player, std::int64_t minutes) {
    upsert_realm_.execute({player, minutes});
}

}  // namespace pq::server
