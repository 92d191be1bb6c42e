#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/features/cave_rooms.hpp"
#include "server/storage/cave_seat_store.hpp"
#include "server/time/scheduler.hpp"

namespace pq::server {

/// The rooms of a world of several servers on one database: every occupant is a seat
/// row, so a player on one server sees and is seen by those who sit with them on any
/// other, and a room is full for all at once. Where this server's own players sit is
/// also kept in memory, as idle hunting asks it for every battle.
///
/// Every `server_alive_seconds` the server says it is alive and puts its seats right:
/// a seat it no longer holds (a leave whose write failed or was rolled back) is freed,
/// and a player whose seat is gone (freed by another server after this one went unheard
/// for `server_lost_seconds`, or taken over by their sign-in elsewhere) is outside.
class SharedCaveRooms final : public CaveRooms {
public:
    /// The tables are migrated already.
    SharedCaveRooms(Services& services, int seats);
    /// Frees this server's seats: a server stopping takes its players out.
    ~SharedCaveRooms() override;

    bool enter(PlayerId player, Place place) override;
    std::optional<Place> leave(PlayerId player) override;
    std::optional<Place> place_of(PlayerId player) const override;
    std::vector<PlayerId> occupants(Place place) override;
    std::vector<int> headcounts(int tier, int rooms) override;
    /// A seat still held for them elsewhere (by a server that has not heard of this
    /// sign-in yet, or never will) is freed.
    void arrived(PlayerId player) override;

private:
    struct Seated {
        Place place;
        std::int64_t came = 0;  ///< the seat's number, which names it in the database
    };

    /// Says this server is alive, puts its seats right and comes back after the period.
    void keep_alive();

    Services& services_;
    CaveSeatStore store_;
    const std::string node_;
    std::unordered_map<PlayerId, Seated> mine_;
    Scheduler::TimerId timer_ = 0;
};

}  // namespace pq::server
