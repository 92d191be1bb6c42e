/*
 * Shares room seats among servers through two tables, one of seats and one of when each server was
 * last heard from. Room lists and headcounts pass over the seats of a silent server even while its
 * rows remain; alive and clear_for delete them. A server has to call alive before its seats count,
 * since an unlisted name is treated as lost. To seat a player, clear_for comes first and take
 * second.
 */
#include "server/storage/cave_seat_store.hpp"

namespace pq::server {

namespace {

/// The database's clock, in whole seconds.
constexpr std::string_view now = "extract(epoch FROM now())::bigint";

/// The servers heard from within the last `?n` seconds.
std::string alive_servers(int n) {
    // The placeholder's number varies because the limit is bound at a different position in each
    // statement. With 30 bound and the clock at 1000, a server seen at 970 counts as alive and one
    // seen at 969 does not.
    return "(SELECT node FROM cave_room_servers WHERE seen_at >= " + std::string(now) + " - ?" + std::to_string(n) +
           ")";
}

std::vector<CaveSeatStore::Seat> seats_of(Rows rows) {
    std::vector<CaveSeatStore::Seat> seats;
    while (rows.next()) seats.push_back({rows.integer(0), static_cast<int>(rows.integer(1)), rows.integer(2)});
    return seats;
}

}  // namespace

// The primary key allows one player in a seat, and the UNIQUE player_id one seat to a player
// across the whole world. A refused insert can still use up a sequence number, so came gives an
// order, not a count.
const Schema& CaveSeatStore::schema() {
    static const Schema seats{
        "cave_seats",
        {
            "CREATE TABLE cave_room_servers (node TEXT PRIMARY KEY, seen_at INTEGER NOT NULL);"
            "CREATE SEQUENCE cave_seat_order;"
            "CREATE TABLE cave_seats ("
            " tier INTEGER NOT NULL, room INTEGER NOT NULL, seat INTEGER NOT NULL,"
            " player_id INTEGER NOT NULL UNIQUE, node TEXT NOT NULL,"
            " came INTEGER NOT NULL DEFAULT nextval('cave_seat_order'),"
            " PRIMARY KEY (tier, room, seat));"
            "CREATE INDEX cave_seats_node ON cave_seats (node)",
        },
    };
    return seats;
}

CaveSeatStore::CaveSeatStore(Database& db, int lost_seconds)
    : lost_seconds_(lost_seconds),
      alive_(db.prepare("INSERT INTO cave_room_servers (node, seen_at) VALUES (?1, " + std::string(now) +
                        ") ON CONFLICT (node) DO UPDATE SET seen_at = excluded.seen_at")),
      forget_lost_seats_(db.prepare("DELETE FROM cave_seats WHERE node NOT IN " + alive_servers(1))),
      forget_lost_servers_(
          db.prepare("DELETE FROM cave_room_servers WHERE seen_at < " + std::string(now) + " - ?1")),
      held_by_(db.prepare("SELECT player_id, seat, came FROM cave_seats WHERE node = ?1")),
      seated_(db.prepare("SELECT player_id, seat, came FROM cave_seats WHERE tier = ?1 AND room = ?2 AND node IN " +
                         alive_servers(3) + " ORDER BY came")),
      headcounts_(db.prepare("SELECT room, count(*) FROM cave_seats WHERE tier = ?1 AND node IN " + alive_servers(2) +
                             " GROUP BY room")),
      clear_lost_(db.prepare("DELETE FROM cave_seats WHERE (tier = ?1 AND room = ?2 AND node NOT IN " +
                             alive_servers(4) + ") OR player_id = ?3")),
      take_(db.prepare("INSERT INTO cave_seats (tier, room, seat, player_id, node) VALUES (?1, ?2, ?3, ?4, ?5)"
                       " ON CONFLICT DO NOTHING RETURNING came")),
      free_(db.prepare("DELETE FROM cave_seats WHERE player_id = ?1 AND came = ?2")),
      unseat_(db.prepare("DELETE FROM cave_seats WHERE player_id = ?1")),
      release_seats_(db.prepare("DELETE FROM cave_seats WHERE node = ?1")),
      release_server_(db.prepare("DELETE FROM cave_room_servers WHERE node = ?1")) {}

// The server stamps itself before the sweep, so one that returns after a long pause does not
// delete its own seats here.
void CaveSeatStore::alive(const std::string& node) {
    alive_.execute({node});
    forget_lost_seats_.execute({lost_seconds_});
    forget_lost_servers_.execute({lost_seconds_});
}

void CaveSeatStore::unseat(PlayerId player) { unseat_.execute({player}); }

void CaveSeatStore::release(const std::string& node) {
    release_seats_.execute({node});
    release_server_.execute({node});
}

std::vector<CaveSeatStore::Seat> CaveSeatStore::held_by(const std::string& node) {
    return seats_of(held_by_.query({node}));
}

std::vector<CaveSeatStore::Seat> CaveSeatStore::seated(int tier, int room) {
    return seats_of(seated_.query({tier, room, lost_seconds_}));
}

// A room with no seat held by a live server gets no pair, so a missing room means 0.
std::vector<std::pair<int, int>> CaveSeatStore::headcounts(int tier) {
    std::vector<std::pair<int, int>> counts;
    Rows rows = headcounts_.query({tier, lost_seconds_});
    while (rows.next()) counts.emplace_back(static_cast<int>(rows.integer(0)), static_cast<int>(rows.integer(1)));
    return counts;
}

void CaveSeatStore::clear_for(int tier, int room, PlayerId player) {
    clear_lost_.execute({tier, room, player, lost_seconds_});
}

// ON CONFLICT covers both unique rules, so the result is also empty when the player still has a
// row for another seat.
std::optional<std::int64_t> CaveSeatStore::take(int tier, int room, int seat, PlayerId player,
                                                const std::string& node) {
    return take_.first_integer({tier, room, seat, player, node});
}

// Matching came as well protects a newer seat: after a move from number 7 to number 9, a late free
// with 7 deletes nothing.
void CaveSeatStore::free(PlayerId player, std::int64_t came) { free_.execute({player, came}); }

}  // namespace pq::server
