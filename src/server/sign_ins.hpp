#pragma once

#include <chrono>
#include <deque>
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
/// the pair. On SQLite pairs live in memory only, so after a restart `login2` issues a
/// new one; on PostgreSQL the world keeps them too (`session_pairs`).
///
/// A pair outlives the connection that held it by `keep` (so a reconnect keeps it) and
/// is then forgotten, so what players who have gone leave here returns.
class SignIns {
public:
    using Clock = std::chrono::steady_clock;

    SignIns(int token_bytes, std::chrono::milliseconds keep);

    /// A new pair for the player, held by `connection`; any earlier pair stops working.
    /// Only its digest is kept: the tokens go to the client and nowhere else.
    SessionPair sign_in(PlayerId player, ConnectionId connection);

    /// The pair of `digest`, issued by another server of the world, is now held here by
    /// `connection` (a reconnect that landed on this server).
    void adopt(PlayerId player, ConnectionId connection, const PairDigest& digest);

    /// The digest of the player's current pair, if they have one.
    std::optional<PairDigest> digest(PlayerId player) const;

    /// Moves the player's current pair to `connection`; false when there is none.
    bool move_to(PlayerId player, ConnectionId connection);

    /// The player signed in on another server of the world since: the pair held here
    /// stops working.
    void forget(PlayerId player);

    /// `connection`, which held the player's pair, has closed at `when`: the pair is kept
    /// for a reconnect until `expire` is called `keep` later.
    void left(PlayerId player, ConnectionId connection, Clock::time_point when);

    /// Forgets the pairs whose connection closed `keep` or longer before `now` and that
    /// no connection has taken since.
    void expire(Clock::time_point now);

    /// When the oldest kept pair is due to be forgotten, if any is waiting.
    std::optional<Clock::time_point> next_expiry() const;

    /// Told of every sign-in and move, so the other servers of the world can let go.
    std::function<void(PlayerId)> on_taken = [](PlayerId) {};

    /// Told when a sign-in or move takes the player from another connection here, with
    /// that connection, after the player has moved.
    std::function<void(PlayerId, ConnectionId)> on_replaced = [](PlayerId, ConnectionId) {};

    /// The connection holding the player's pair, if they have one.
    std::optional<ConnectionId> connection_of(PlayerId player) const;

    /// Players with a pair here, held or kept for a reconnect.
    std::size_t size() const { return entries_.size(); }

    enum class Check { valid, elsewhere, wrong_pair };

    /// Whether a request arriving on `connection`, signed in as `player`, carries the
    /// pair the player currently holds there.
    Check check(PlayerId player, ConnectionId connection, std::string_view sjs, std::string_view szzz) const;

private:
    struct Entry {
        PairDigest pair;
        ConnectionId connection;
    };
    /// A pair whose connection closed, in the order they closed.
    struct Departure {
        PlayerId player;
        ConnectionId connection;
        Clock::time_point when;
    };

    int token_bytes_;
    std::chrono::milliseconds keep_;
    std::unordered_map<PlayerId, Entry> entries_;
    std::deque<Departure> departures_;
};

}  // namespace pq::server
