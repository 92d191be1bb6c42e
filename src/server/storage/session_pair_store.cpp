/*
 * Keeps one row per player with the digest of their latest session pair: `held` stores it and
 * clears the closing time, `left` sets that time, `find` reads both back and `expire` deletes old
 * rows.
 */
#include "server/storage/session_pair_store.hpp"

namespace pq::server {

const Schema& SessionPairStore::schema() {
    static const Schema pairs{
        "session_pairs",
        {
            "CREATE TABLE session_pairs ("
            " player_id INTEGER PRIMARY KEY REFERENCES accounts (id),"
            " digest TEXT NOT NULL,"
            " left_at INTEGER);"
            "CREATE INDEX session_pairs_left_at ON session_pairs (left_at)",
        },
    };
    return pairs;
}

SessionPairStore::SessionPairStore(Database& db)
    : upsert_(db.prepare(
          "INSERT INTO session_pairs (player_id, digest, left_at) VALUES (?1, ?2, NULL)"
          " ON CONFLICT (player_id) DO UPDATE SET digest = excluded.digest, left_at = NULL")),
      left_(db.prepare("UPDATE session_pairs SET left_at = ?3 WHERE player_id = ?1 AND digest = ?2")),
      select_(db.prepare("SELECT digest, left_at FROM session_pairs WHERE player_id = ?1")),
      expire_(db.prepare("DELETE FROM session_pairs WHERE left_at < ?1")) {}

void SessionPairStore::held(PlayerId player, const std::string& digest) { upsert_.execute({player, digest}); }

// The digest must still match: if pair A was replaced by B before A's connection closed, the late
// call for A updates no row and B stays marked as held.
void SessionPairStore::left(PlayerId player, const std::string& digest, std::int64_t when) {
    left_.execute({player, digest, when});
}

std::optional<SessionPairStore::Held> SessionPairStore::find(PlayerId player) {
    Rows rows = select_.query({player});
    if (!rows.next()) return std::nullopt;
    Held held{rows.text(0), std::nullopt};
    if (!rows.is_null(1)) held.left_at = rows.integer(1);
    return held;
}

// A held pair has a NULL `left_at`, for which the comparison is never true, so it is kept however
// old it is.
void SessionPairStore::expire(std::int64_t before) { expire_.execute({before}); }

}  // namespace pq::server
