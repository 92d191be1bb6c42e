#include "server/sign_ins.hpp"

namespace pq::server {

SignIns::SignIns(int token_bytes) : token_bytes_(token_bytes) {}

const SessionPair& SignIns::sign_in(PlayerId player, ConnectionId connection) {
    const std::optional<ConnectionId> before = connection_of(player);
    Entry& entry = entries_[player];
    entry = {make_session_pair(token_bytes_), connection};
    on_taken(player);
    if (before && *before != connection) on_replaced(player, *before);
    return entries_.at(player).pair;
}

bool SignIns::move_to(PlayerId player, ConnectionId connection) {
    const auto found = entries_.find(player);
    if (found == entries_.end()) return false;
    const ConnectionId before = found->second.connection;
    found->second.connection = connection;
    on_taken(player);
    if (before != connection) on_replaced(player, before);
    return true;
}

void SignIns::forget(PlayerId player) { entries_.erase(player); }

std::optional<ConnectionId> SignIns::connection_of(PlayerId player) const {
    const auto found = entries_.find(player);
    if (found == entries_.end()) return std::nullopt;
    return found->second.connection;
}

SignIns::Check SignIns::check(PlayerId player, ConnectionId connection, std::string_view sjs,
                              std::string_view szzz) const {
    const auto found = entries_.find(player);
    if (found == entries_.end() || found->second.connection != connection) return Check::elsewhere;
    return same_pair(found->second.pair, sjs, szzz) ? Check::valid : Check::wrong_pair;
}

}  // namespace pq::server
