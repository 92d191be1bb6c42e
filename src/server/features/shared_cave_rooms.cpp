#include "server/features/shared_cave_rooms.hpp"

#include <unordered_set>

#include "server/services.hpp"
#include "server/session_pair.hpp"

namespace pq::server {

SharedCaveRooms::SharedCaveRooms(Services& services, int seats)
    : CaveRooms(seats),
      services_(services),
      store_(services.db, services.content.world.caves.server_lost_seconds),
      node_(random_hex(8)) {
    keep_alive();
}

SharedCaveRooms::~SharedCaveRooms() {
    services_.scheduler.cancel(timer_);
    try {
        store_.release(node_);
    } catch (const DatabaseError& error) {
        // The others free them once this server has gone unheard long enough.
        services_.log.note(std::string("cave rooms: could not free this server's seats: ") + error.what());
    }
}

bool SharedCaveRooms::enter(PlayerId player, Place place) {
    if (place_of(player) == place) return true;
    // Rolled back unless seated: a full room leaves the player where they were.
    Transaction transaction(services_.db);
    store_.clear_for(place.tier, place.room, player);
    const std::vector<CaveSeatStore::Seat> seated = store_.seated(place.tier, place.room);
    if (static_cast<int>(seated.size()) >= seats()) return false;
    std::vector<bool> taken(static_cast<std::size_t>(seats()), false);
    for (const auto& seat : seated) {
        if (seat.seat >= 0 && seat.seat < seats()) taken[static_cast<std::size_t>(seat.seat)] = true;
    }
    // A seat another server takes meanwhile is a conflict that leaves it theirs.
    for (int seat = 0; seat < seats(); ++seat) {
        if (taken[static_cast<std::size_t>(seat)]) continue;
        const auto came = store_.take(place.tier, place.room, seat, player, node_);
        if (!came) continue;
        transaction.commit();
        mine_[player] = {place, *came};
        return true;
    }
    return false;
}

std::optional<CaveRooms::Place> SharedCaveRooms::leave(PlayerId player) {
    const auto found = mine_.find(player);
    if (found == mine_.end()) return std::nullopt;
    const Seated seated = found->second;
    mine_.erase(found);
    try {
        store_.free(player, seated.came);
    } catch (const DatabaseError& error) {
        // The seat is freed when this server next puts its seats right.
        services_.log.note(std::string("cave rooms: could not free a seat: ") + error.what());
    }
    return seated.place;
}

std::optional<CaveRooms::Place> SharedCaveRooms::place_of(PlayerId player) const {
    const auto found = mine_.find(player);
    if (found == mine_.end()) return std::nullopt;
    return found->second.place;
}

std::vector<PlayerId> SharedCaveRooms::occupants(Place place) {
    std::vector<PlayerId> players;
    for (const auto& seat : store_.seated(place.tier, place.room)) players.push_back(seat.player);
    return players;
}

std::vector<int> SharedCaveRooms::headcounts(int tier, int rooms) {
    std::vector<int> counts(static_cast<std::size_t>(rooms), 0);
    for (const auto& [room, count] : store_.headcounts(tier)) {
        if (room >= 0 && room < rooms) counts[static_cast<std::size_t>(room)] = count;
    }
    return counts;
}

void SharedCaveRooms::arrived(PlayerId player) {
    if (mine_.contains(player)) return;
    try {
        store_.unseat(player);
    } catch (const DatabaseError& error) {
        // Freed by the server holding it once it hears of the sign-in, or loses the world.
        services_.log.note(std::string("cave rooms: could not free the seat of a player signed in here: ") +
                           error.what());
    }
}

void SharedCaveRooms::keep_alive() {
    // Due again whatever happens now: a server that stops saying so loses its players.
    const Millis period = static_cast<Millis>(services_.content.world.caves.server_alive_seconds) * 1000;
    timer_ = services_.scheduler.after(period, [this] { keep_alive(); });
    try {
        store_.alive(node_);
        std::unordered_set<PlayerId> still_seated;
        for (const auto& seat : store_.held_by(node_)) {
            const auto mine = mine_.find(seat.player);
            if (mine != mine_.end() && mine->second.came == seat.came) {
                still_seated.insert(seat.player);
            } else {
                store_.free(seat.player, seat.came);
            }
        }
        std::erase_if(mine_, [&](const auto& entry) { return !still_seated.contains(entry.first); });
    } catch (const DatabaseError& error) {
        services_.log.note(std::string("cave rooms: could not tell the world this server is alive: ") + error.what());
    }
}

}  // namespace pq::server
