#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// The session pair each player holds, for the servers of a world that share one
/// database: a client that reconnects through another server keeps its pair there.
/// Only the pair's digest is stored, with the Unix time its last connection closed
/// (none while a connection holds it).
class SessionPairStore {
public:
    static const Schema& schema();

    explicit SessionPairStore(Database& db);

    struct Held {
        std::string digest;
        std::optional<std::int64_t> left_at;
    };

    /// The player's latest pair, issued or taken here, is held by a connection.
    void held(PlayerId player, const std::string& digest);
    /// The connection holding the pair of `digest` closed at `when`; nothing when the
    /// player holds another pair since.
    void left(PlayerId player, const std::string& digest, std::int64_t when);
    std::optional<Held> find(PlayerId player);
    /// Removes the pairs whose connection closed before `before`.
    void expire(std::int64_t before);

private:
    Statement upsert_;
    Statement left_;
    Statement select_;
    Statement expire_;
};

}  // namespace pq::server
