/*
 * Keeps one entry per player, the digest of a session pair and the connection holding it.
 * `sign_in`, `adopt` and `move_to` change the entry first, then call `on_taken`, then
 * `on_replaced` if another connection held it. A closed connection only queues a departure in
 * `left`; `expire` erases the entry later, unless the player has moved by then.
 */
#include "server/sign_ins.hpp"

namespace pq::server {

SignIns::SignIns(int token_bytes, std::chrono::milliseconds keep) : token_bytes_(token_bytes), keep_(keep) {}

SessionPair SignIns::sign_in(PlayerId player, ConnectionId connection) {
    // Read before the entry is overwritten, or the connection to tell would be lost.
    const std::optional<ConnectionId> before = connection_of(player);
    SessionPair pair = make_session_pair(token_bytes_);
    entries_[player] = {digest_of(pair.sjs, pair.szzz), connection};
    on_taken(player);
    // Signing in again on the same connection replaces the pair but tells nobody.
    if (before && *before != connection) on_replaced(player, *before);
    return pair;
}

void SignIns::adopt(PlayerId player, ConnectionId connection, const PairDigest& digest) {
    const std::optional<ConnectionId> before = connection_of(player);
    entries_[player] = {digest, connection};
    on_taken(player);
    if (before && *before != connection) on_replaced(player, *before);
}

std::optional<PairDigest> SignIns::digest(PlayerId player) const {
    const auto found = entries_.find(player);
    if (found == entries_.end()) return std::nullopt;
    return found->second.pair;
}

bool SignIns::move_to(PlayerId player, ConnectionId connection) {
    const auto found = entries_.find(player);
    if (found == entries_.end()) return false;
    // Copied before the overwrite; `found` is not used once the callbacks run, so they may change
    // the table.
    const ConnectionId before = found->second.connection;
    found->second.connection = connection;
    on_taken(player);
    if (before != connection) on_replaced(player, before);
    return true;
}

// A departure still queued for the player stays; `expire` finds no entry for it and drops it.
void SignIns::forget(PlayerId player) { entries_.erase(player); }

void SignIns::left(PlayerId player, ConnectionId connection, Clock::time_point when) {
    const auto found = entries_.find(player);
    // A late close of a connection already replaced must not start the clock for the new holder's
    // pair.
    if (found == entries_.end() || found->second.connection != connection) return;
    departures_.push_back({player, connection, when});
}

void SignIns::expire(Clock::time_point now) {
    // Only the front is looked at, so `left` has to be called with times that never go back. A
    // pair is due at exactly `when + keep_`.
    while (!departures_.empty() && departures_.front().when + keep_ <= now) {
        const Departure gone = departures_.front();
        departures_.pop_front();
        // Connection ids are never reused: the same one still holding it means nobody
        // has taken the pair since it closed.
        const auto found = entries_.find(gone.player);
        if (found != entries_.end() && found->second.connection == gone.connection) entries_.erase(found);
    }
    // The table keeps its buckets after erasing; a wave of players gone gives them back.
    if (entries_.bucket_count() > 64 && entries_.size() < entries_.bucket_count() / 4) entries_.rehash(0);
    if (departures_.empty()) departures_.shrink_to_fit();
}

// May name a departure whose pair was taken again since; `expire` then just drops it.
std::optional<SignIns::Clock::time_point> SignIns::next_expiry() const {
    if (departures_.empty()) return std::nullopt;
    return departures_.front().when + keep_;
}

std::optional<ConnectionId> SignIns::connection_of(PlayerId player) const {
    const auto found = entries_.find(player);
    if (found == entries_.end()) return std::nullopt;
    return found->second.connection;
}

SignIns::Check SignIns::check(PlayerId player, ConnectionId connection, std::string_view sjs,
                              std::string_view szzz) const {
    const auto found = entries_.find(player);
    // Tested before the tokens, so a player without an entry also gets `elsewhere`, and
    // `wrong_pair` is only said to the holding connection.
    if (found == entries_.end() || found->second.connection != connection) return Check::elsewhere;
    return matches(found->second.pair, sjs, szzz) ? Check::valid : Check::wrong_pair;
}

}  // namespace pq::server
