#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "server/ids.hpp"
#include "server/session_pair.hpp"

namespace pq::server {

/// Who is signed in where: per player the session pair last issued and the connection
/// that holds it.
///
/// A second sign-in of the same account wins: `login` issues a new pair and moves the
/// player to the new connection, so the old pair and the old connection stop working;
/// the old connection is told (`on_replaced`) so that its client can say so.
/// `login2` (a client reconnecting) moves the player to the new connection and keeps
/// the pair. Pairs live in memory only; after a restart `login2` issues a new one.
class SignIns {
public:
    explicit SignIns(int token_bytes);

    /// A new pair for the player, held by `connection`; any earlier pair stops working.
    const SessionPair& sign_in(PlayerId player, ConnectionId connection);

    /// Moves the player's current pair to `connection`; false when there is none.
    bool move_to(PlayerId player, ConnectionId connection);

    /// The player signed in on another server of the world since: the pair held here
    /// stops working.
    void forget(PlayerId player);

    /// Told of every sign-in and move, so the other servers of the world can let go.
    std::function<void(PlayerId)> on_taken = [](PlayerId) {};

    /// Told when a sign-in or move takes the player from another connection here, with
    /// that connection, after the player has moved.
    std::function<void(PlayerId, ConnectionId)> on_replaced = [](PlayerId, ConnectionId) {};

    /// The connection holding the player's pair, if they have one.
    std::optional<ConnectionId> connection_of(PlayerId player) const;

    enum class Check { valid, elsewhere, wrong_pair };

    /// Whether a request arriving on `connection`, signed in as `player`, carries the
    /// pair the player currently holds there.
    Check check(PlayerId player, ConnectionId connection, std::string_view sjs, std::string_view szzz) const;

private:
    struct Entry {
        SessionPair pair;
        ConnectionId connection;
    };

    int token_bytes_;
    std::unordered_map<PlayerId, Entry> entries_;
};

}  // namespace pq::server
