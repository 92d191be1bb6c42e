#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// Each player's gold (the balance of the `jb` reply).
class WalletStore {
public:
    static const Schema& schema();

    explicit WalletStore(Database& db);

    std::int64_t gold(PlayerId player);
    /// Adds `amount` (not negative) and returns the new balance.
    std::int64_t add_gold(PlayerId player, std::int64_t amount);
    /// Takes `amount` (not negative); false, taking nothing, when the player has less.
    bool take_gold(PlayerId player, std::int64_t amount);
    /// Holds the players' wallets for the open transaction, in the order of their ids, so
    /// two changes of the same players wait for each other at the start, never each for
    /// the other half way (a deadlock, found only after a second). PostgreSQL only: on
    /// SQLite a writer has the database to itself.
    void hold(std::vector<PlayerId> players);

private:
    bool postgres_;
    std::optional<Statement> hold_;
    Statement select_;
    Statement add_;
    Statement take_;
};

}  // namespace pq::server
