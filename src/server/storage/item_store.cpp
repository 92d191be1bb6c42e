#include "server/storage/item_store.hpp"

namespace pq::server {

namespace {

constexpr std::string_view columns = "id, kind, bound, count, listed, price";

ItemStack read_stack(const Rows& rows) {
    return {rows.integer(0), static_cast<int>(rows.integer(1)), rows.integer(2) != 0,
            rows.integer(3), rows.integer(4),                    rows.integer(5)};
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
        },
    };
    return items;
}

ItemStore::ItemStore(Database& db)
    : select_all_(db.prepare("SELECT " + std::string(columns) + " FROM items WHERE player_id = ?1 ORDER BY id")),
      select_one_(db.prepare("SELECT " + std::string(columns) +
                             " FROM items WHERE player_id = ?1 AND kind = ?2 AND bound = ?3")),
      select_held_(db.prepare("SELECT COALESCE(SUM(count), 0) FROM items WHERE player_id = ?1 AND kind = ?2")),
      insert_(db.prepare(
          "INSERT INTO items (player_id, kind, bound) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id, kind, bound) DO NOTHING")),
      update_count_(db.prepare("UPDATE items SET count = ?4 WHERE player_id = ?1 AND kind = ?2 AND bound = ?3")),
      select_fruits_(db.prepare("SELECT kind, held FROM fruits WHERE player_id = ?1")),
      upsert_fruits_(db.prepare(
          "INSERT INTO fruits (player_id, kind, held) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (player_id, kind) DO UPDATE SET held = excluded.held")) {}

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
