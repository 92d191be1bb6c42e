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
    /// Adds `amount` (which may be negative) and returns the new balance; a balance below
    /// zero is refused with ConstraintViolation.
    std::int64_t add_gold(PlayerId player, std::int64_t amount);

private:
    Statement select_;
    Statement add_;
};

}  // namespace pq::server
