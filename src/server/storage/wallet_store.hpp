#pragma once

#include <cstdint>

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

private:
    Statement select_;
    Statement add_;
    Statement take_;
};

}  // namespace pq::server
