/*
 * Keeps one gold balance per player in an SQL table and changes it through statements prepared
 * once, in the constructor. Each change does its arithmetic inside a single statement, so no
 * balance is read into the program and written back. A transaction that touches several wallets
 * calls hold before its changes.
 */
#include "server/storage/wallet_store.hpp"

#include <algorithm>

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
    : postgres_(db.is_postgres()),
      select_(db.prepare("SELECT gold FROM wallets WHERE player_id = ?1")),
      add_(db.prepare(
          "INSERT INTO wallets (player_id, gold) VALUES (?1, ?2)"
          " ON CONFLICT (player_id) DO UPDATE SET gold = wallets.gold + excluded.gold RETURNING gold")),
      take_(db.prepare("UPDATE wallets SET gold = gold - ?2 WHERE player_id = ?1 AND gold >= ?2")) {
    if (postgres_) hold_.emplace(db.prepare("SELECT 1 FROM wallets WHERE player_id = ?1 FOR UPDATE"));
}

std::int64_t WalletStore::gold(PlayerId player) {
    // A player gets a row with the first add_gold; until then the balance reads as 0.
    Rows rows = select_.query({player});
    return rows.next() ? rows.integer(0) : 0;
}

std::int64_t WalletStore::add_gold(PlayerId player, std::int64_t amount) {
    const auto balance = add_.first_integer({player, amount});
    if (!balance) throw DatabaseError("wallet update returned no balance");
    return *balance;
}

// The balance test is part of the update: with 50 gold, taking 60 matches no row, so the count is
// 0 and nothing changes.
bool WalletStore::take_gold(PlayerId player, std::int64_t amount) { return take_.execute({player, amount}) == 1; }

void WalletStore::hold(std::vector<PlayerId> players) {
    if (!hold_) return;
    // Every caller locks in ascending id order, which is what prevents the deadlock; a repeated id
    // needs only one lock.
    std::sort(players.begin(), players.end());
    players.erase(std::unique(players.begin(), players.end()), players.end());
    for (const PlayerId player : players) hold_->execute({player});
}

}  // namespace pq::server
