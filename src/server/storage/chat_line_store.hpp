#pragma once

#include <cstdint>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// When each player's recent chat lines went out, for the servers of a world that share
/// one database: the chat allowance follows a player who reconnects through another.
/// Only lines still inside the window matter; older ones are removed as new ones come.
class ChatLineStore {
public:
    static const Schema& schema();

    explicit ChatLineStore(Database& db);

    /// How many lines of `player` went out after `since` (Unix seconds).
    int lines_since(PlayerId player, std::int64_t since);
    /// A line of `player` went out at `at`; every line at or before `forget_until`, of
    /// anybody, is no longer needed.
    void said(PlayerId player, std::int64_t at, std::int64_t forget_until);

private:
    Statement count_;
    Statement said_;
};

}  // namespace pq::server
