/*
 * Counts a player's recent chat lines from one row per line, and sweeps out old rows of all
 * players whenever a new line is stored.
 */
#include "server/storage/chat_line_store.hpp"

namespace pq::server {

const Schema& ChatLineStore::schema() {
    static const Schema lines{
        "chat_lines",
        {
            "CREATE TABLE chat_lines (player_id INTEGER NOT NULL, at INTEGER NOT NULL);"
            "CREATE INDEX chat_lines_player ON chat_lines (player_id, at);"
            "CREATE INDEX chat_lines_at ON chat_lines (at)",
        },
    };
    return lines;
}

ChatLineStore::ChatLineStore(Database& db)
    : count_(db.prepare("SELECT count(*) FROM chat_lines WHERE player_id = ?1 AND at > ?2")),
      // One statement, so the line and the sweep cost one round trip.
      said_(db.prepare("WITH gone AS (DELETE FROM chat_lines WHERE at <= ?3)"
                       " INSERT INTO chat_lines (player_id, at) VALUES (?1, ?2)")) {}

// The bound is exclusive, matching the sweep in said: with 100 given to both, a line at 100 is
// neither counted nor kept, while one at 101 is both.
int ChatLineStore::lines_since(PlayerId player, std::int64_t since) {
    return static_cast<int>(count_.first_integer({player, since}).value_or(0));
}

void ChatLineStore::said(PlayerId player, std::int64_t at, std::int64_t forget_until) {
    said_.execute({player, at, forget_until});
}

}  // namespace pq::server
