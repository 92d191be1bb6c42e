#include "server/storage/item_store.hpp"

namespace pq::server {

namespace {

constexpr std::string_view item_columns = "id, kind, bound, count, listed, price";

ItemStack read_stack(const Rows& rows) {
    return {rows.integer(0), static_cast<int>(rows.integer(1)), rows.integer(2) != 0,
            rows.integer(3), rows.integer(4),                    rows.integer(5)};
}

FruitOffer read_fruit_offer(const Rows& rows) {
    return {rows.integer(0), rows.integer(1), static_cast<int>(rows.integer(2)), rows.integer(3), rows.integer(4)};
}

std::vector<FruitOffer> all_fruit_offers(Rows rows) {
    std::vector<FruitOffer> offers;
    while (rows.next()) offers.push_back(read_fruit_offer(rows));
    return offers;
}

}  // namespace

const Schema& ItemStore::schema() {
    static const Schema items{
        "items",
        {
            "CREATE TABLE items ("
            " id INTEGER PRIMARY KEY,"
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " kind INTEGER NOT NULL CHECK (kind >= 0),"
            " bound INTEGER NOT NULL CHECK (bound IN (0, 1)),"
            " count INTEGER NOT NULL DEFAULT 0 CHECK (count >= 0),"
            " listed INTEGER NOT NULL DEFAULT 0 CHECK (listed >= 0),"
            " price INTEGER NOT NULL DEFAULT 0 CHECK (price >= 0),"
            " UNIQUE (player_id, kind, bound));"
            "CREATE TABLE fruits ("
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
            " held INTEGER NOT NULL CHECK (held >= 0),"
            " PRIMARY KEY (player_id, kind))",
            // The market: fruits on offer, out of their seller's fruits until bought.
            "CREATE TABLE fruit_offers ("
            " id INTEGER PRIMARY KEY,"
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
            " count INTEGER NOT NULL CHECK (count > 0),"
            " price INTEGER NOT NULL CHECK (price > 0),"
            " listed_at INTEGER NOT NULL);"
            "CREATE INDEX fruit_offers_by_kind ON fruit_offers (kind, price, id);"
            "CREATE INDEX fruit_offers_by_seller ON fruit_offers (player_id, kind);"
            "CREATE INDEX items_offered ON items (kind, price, id) WHERE listed > 0",
        },
    };
    return items;
}

ItemStore::ItemStore(Database& db)
    : select_all_(db.prepare("SELECT " + std::string(item_columns) + " FROM items WHERE player_id = ?1 ORDER BY id")),
      select_one_(db.prepare("SELECT " + std::string(item_columns) +
                             " FROM items WHERE player_id = ?1 AND kind = ?2 AND bound = ?3")),
      select_held_(db.prepare("SELECT COALESCE(SUM(count), 0) FROM items WHERE player_id = ?1 AND kind = ?2")),
      insert_(db.prepare(
          "INSERT INTO items (player_id, kind, bound) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id, kind, bound) DO NOTHING")),
      update_count_(db.prepare("UPDATE items SET count = ?4 WHERE player_id = ?1 AND kind = ?2 AND bound = ?3")),
      select_fruits_(db.prepare("SELECT kind, held FROM fruits WHERE player_id = ?1")),
      upsert_fruits_(db.prepare(
          "INSERT INTO fruits (player_id, kind, held) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id, kind) DO UPDATE SET held = excluded.held")),
      select_by_id_(db.prepare("SELECT " + std::string(item_columns) + ", player_id FROM items WHERE id = ?1")),
      update_offer_(db.prepare("UPDATE items SET count = ?2, listed = ?3, price = ?4 WHERE id = ?1")),
      select_offers_(db.prepare("SELECT " + std::string(item_columns) +
                                ", player_id FROM items WHERE kind = ?1 AND listed > 0 ORDER BY price, id LIMIT ?2")),
      insert_fruit_offer_(db.prepare(
          "INSERT INTO fruit_offers (player_id, kind, count, price, listed_at) VALUES (?1, ?2, ?3, ?4, ?5) RETURNING id")),
      select_fruit_offer_(db.prepare("SELECT id, player_id, kind, count, price FROM fruit_offers WHERE id = ?1")),
      select_fruit_offers_(db.prepare(
          "SELECT id, player_id, kind, count, price FROM fruit_offers WHERE kind = ?1 ORDER BY price, id LIMIT ?2")),
      select_fruit_offers_before_(db.prepare("SELECT id, player_id, kind, count, price FROM fruit_offers"
                                             " WHERE player_id = ?1 AND listed_at < ?2 ORDER BY id")),
      delete_fruit_offer_(db.prepare("DELETE FROM fruit_offers WHERE id = ?1")),
      select_fruits_offered_(db.prepare(
          "SELECT COALESCE(SUM(count), 0) FROM fruit_offers WHERE player_id = ?1 AND kind = ?2")) {}

std::vector<ItemStack> ItemStore::stacks(PlayerId player) {
    std::vector<ItemStack> stacks;
    Rows rows = select_all_.query({player});
    while (rows.next()) stacks.push_back(read_stack(rows));
    return stacks;
}

std::optional<ItemStack> ItemStore::stack(PlayerId player, int kind, bool bound) {
    Rows rows = select_one_.query({player, std::int64_t{kind}, std::int64_t{bound}});
    if (!rows.next()) return std::nullopt;
    return read_stack(rows);
}

std::int64_t ItemStore::held(PlayerId player, int kind) {
    return select_held_.first_integer({player, std::int64_t{kind}}).value_or(0);
}

bool ItemStore::ensure_stack(PlayerId player, int kind, bool bound) {
    return insert_.execute({player, std::int64_t{kind}, std::int64_t{bound}}) == 1;
}

void ItemStore::set_count(PlayerId player, int kind, bool bound, std::int64_t count) {
    update_count_.execute({player, std::int64_t{kind}, std::int64_t{bound}, count});
}

std::array<std::int64_t, attribute_count> ItemStore::fruits(PlayerId player) {
    std::array<std::int64_t, attribute_count> held{};
    Rows rows = select_fruits_.query({player});
    while (rows.next()) {
        const auto kind = rows.integer(0);
        if (kind >= 0 && kind < attribute_count) held[static_cast<std::size_t>(kind)] = rows.integer(1);
    }
    return held;
}

void ItemStore::set_fruits(PlayerId player, int kind, std::int64_t count) {
    upsert_fruits_.execute({player, std::int64_t{kind}, count});
}

}  // namespace pq::server

namespace pq::server {

namespace {
constexpr int owner_column = 6;  // after the stack's own columns
}  // namespace

std::optional<ItemOffer> ItemStore::stack_by_id(StackId id) {
    Rows rows = select_by_id_.query({id});
    if (!rows.next()) return std::nullopt;
    return ItemOffer{rows.integer(owner_column), read_stack(rows)};
}

void ItemStore::set_offer(StackId id, std::int64_t held, std::int64_t listed, std::int64_t price) {
    update_offer_.execute({id, held, listed, price});
}

std::vector<ItemOffer> ItemStore::offers_of_kind(int kind, int limit) {
    std::vector<ItemOffer> offers;
    Rows rows = select_offers_.query({std::int64_t{kind}, std::int64_t{limit}});
    while (rows.next()) offers.push_back({rows.integer(owner_column), read_stack(rows)});
    return offers;
}

std::int64_t ItemStore::add_fruit_offer(PlayerId seller, int kind, std::int64_t count, std::int64_t price,
                                        std::int64_t listed_at) {
    const auto id = insert_fruit_offer_.first_integer({seller, std::int64_t{kind}, count, price, listed_at});
    if (!id) throw DatabaseError("fruit offer insert returned no id");
    return *id;
}

std::optional<FruitOffer> ItemStore::fruit_offer(std::int64_t id) {
    Rows rows = select_fruit_offer_.query({id});
    if (!rows.next()) return std::nullopt;
    return read_fruit_offer(rows);
}

std::vector<FruitOffer> ItemStore::fruit_offers(int kind, int limit) {
    return all_fruit_offers(select_fruit_offers_.query({std::int64_t{kind}, std::int64_t{limit}}));
}

std::vector<FruitOffer> ItemStore::fruit_offers_listed_before(PlayerId seller, std::int64_t before) {
    return all_fruit_offers(select_fruit_offers_before_.query({seller, before}));
}

void ItemStore::remove_fruit_offer(std::int64_t id) { delete_fruit_offer_.execute({id}); }

std::int64_t ItemStore::fruits_offered(PlayerId player, int kind) {
    return select_fruits_offered_.first_integer({player, std::int64_t{kind}}).value_or(0);
}

}  // namespace pq::server
