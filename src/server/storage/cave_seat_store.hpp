#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// The demon-cave rooms of a world of several servers on one PostgreSQL database: each
/// occupant is a numbered seat of a room, so two servers seating players at once can
/// never put more in a room than it has seats. A seat belongs to the server that seated
/// its player; each server says it is alive now and then, and the seats of one unheard
/// of for `lost_seconds` (stopped, or killed) are nobody's. Times are the database's
/// clock, which every server of the world shares.
class CaveSeatStore {
public:
    static const Schema& schema();

    CaveSeatStore(Database& db, int lost_seconds);

    struct Seat {
        PlayerId player = 0;
        int seat = 0;
        std::int64_t came = 0;  ///< rises with every seat taken in the world
    };

    /// This server (`node`) is alive; the seats of servers lost since are freed.
    void alive(const std::string& node);
    /// A server stopping: its seats are freed and it is forgotten.
    void release(const std::string& node);
    /// The seats this server holds.
    std::vector<Seat> held_by(const std::string& node);

    /// The seats taken in a room by servers alive, in the order they were taken.
    std::vector<Seat> seated(int tier, int room);
    /// How many seats of each room of `tier` servers alive hold: (room, count) pairs.
    std::vector<std::pair<int, int>> headcounts(int tier);

    /// Frees the seats a lost server holds in a room, and any seat of `player`.
    void clear_for(int tier, int room, PlayerId player);
    /// Seats `player` in seat `seat`; its number in the order of coming, or nothing when
    /// that seat is taken.
    std::optional<std::int64_t> take(int tier, int room, int seat, PlayerId player, const std::string& node);
    /// Frees the seat `player` took as number `came`; nothing when they sit elsewhere since.
    void free(PlayerId player, std::int64_t came);
    /// Frees any seat of `player`.
    void unseat(PlayerId player);

private:
    int lost_seconds_;
    Statement alive_;
    Statement forget_lost_seats_;
    Statement forget_lost_servers_;
    Statement held_by_;
    Statement seated_;
    Statement headcounts_;
    Statement clear_lost_;
    Statement take_;
    Statement free_;
    Statement unseat_;
    Statement release_seats_;
    Statement release_server_;
};

}  // namespace pq::server
