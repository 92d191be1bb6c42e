/*
 * Holds one gold balance per player, where having no row means the same as having 0 gold. Adding
 * is a single upsert that also returns the result, so no separate read can fall between the change
 * and the balance reported.
 */
#include "server/storage/wallet_store.hpp"

namespace pq::server {

const Schema& WalletStore::schema() {
    static const Schema wallets{
        "wallets",
        {
            "CREATE TABLE wallets ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " gold INTEGER NOT NULL CHECK (gold >= 0))",
        },
    };
    return wallets;
}

WalletStore::WalletStore(Database& db)
    : select_(db.prepare("SELECT gold FROM wallets WHERE player_id = ?1")),
      add_(db.prepare(
          "INSERT INTO wallets (player_id, gold) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET gold = gold + excluded.gold RETURNING gold")) {}

std::int64_t WalletStore::gold(PlayerId player) {
    Rows rows = select_.query({player});
    return rows.next() ? rows.integer(0) : 0;
}

// The first addition creates the row with the amount itself; later ones add to it, so 100 stored
// plus 30 returns 130.
std::int64_t WalletStore::add_gold(PlayerId player, std::int64_t amount) {
    Rows rows = add_.query({player, amount});
    if (!rows.next()) throw DatabaseError("wallet update returned no balance");
    const std::int64_t balance = rows.integer(0);
    // Steps past the one returned row so the statement runs to its end.
    while (rows.next()) {
    }
    return balance;
}

}  // namespace pq::server
