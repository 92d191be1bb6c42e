/*
 * Keeps two maps in step: places_ gives a player's room, rooms_ gives a room's players in order of
 * arrival. Moving goes through leave, which clears both maps before enter writes both again.
 */
#include "server/features/cave_rooms.hpp"

#include <algorithm>

namespace pq::server {

bool CaveRooms::enter(PlayerId player, Place place) {
    // Tested before the seats, so a player already inside a full room still gets true and keeps
    // their position.
    if (place_of(player) == place) return true;
    // Checked before leave, so a refused move keeps the old seat.
    if (static_cast<int>(occupants(place).size()) >= seats_) return false;
    leave(player);
    rooms_[place].push_back(player);
    places_[player] = place;
    return true;
}

std::optional<CaveRooms::Place> CaveRooms::leave(PlayerId player) {
    const auto found = places_.find(player);
    if (found == places_.end()) return std::nullopt;
    const Place place = found->second;
    places_.erase(found);
    auto& room = rooms_[place];
    room.erase(std::remove(room.begin(), room.end(), player), room.end());
    if (room.empty()) rooms_.erase(place);
    return place;
}

std::optional<CaveRooms::Place> CaveRooms::place_of(PlayerId player) const {
    const auto found = places_.find(player);
    if (found == places_.end()) return std::nullopt;
    return found->second;
}

const std::vector<PlayerId>& CaveRooms::occupants(Place place) const {
    static const std::vector<PlayerId> empty;
    const auto found = rooms_.find(place);
    return found == rooms_.end() ? empty : found->second;
}

}  // namespace pq::server
