#include "server/features/cave_rooms.hpp"

#include <algorithm>

#include "server/features/shared_cave_rooms.hpp"
#include "server/services.hpp"

namespace pq::server {

std::vector<int> CaveRooms::headcounts(int tier, int rooms) {
    std::vector<int> counts;
    for (int room = 0; room < rooms; ++room) counts.push_back(static_cast<int>(occupants({tier, room}).size()));
    return counts;
}

bool LocalCaveRooms::enter(PlayerId player, Place place) {
    if (place_of(player) == place) return true;
    if (static_cast<int>(occupants(place).size()) >= seats()) return false;
    leave(player);
    rooms_[place].push_back(player);
    places_[player] = place;
    return true;
}

std::optional<CaveRooms::Place> LocalCaveRooms::leave(PlayerId player) {
    const auto found = places_.find(player);
    if (found == places_.end()) return std::nullopt;
    const Place place = found->second;
    places_.erase(found);
    auto& room = rooms_[place];
    room.erase(std::remove(room.begin(), room.end(), player), room.end());
    if (room.empty()) rooms_.erase(place);
    return place;
}

std::optional<CaveRooms::Place> LocalCaveRooms::place_of(PlayerId player) const {
    const auto found = places_.find(player);
    if (found == places_.end()) return std::nullopt;
    return found->second;
}

std::vector<PlayerId> LocalCaveRooms::occupants(Place place) {
    const auto found = rooms_.find(place);
    return found == rooms_.end() ? std::vector<PlayerId>{} : found->second;
}

std::unique_ptr<CaveRooms> cave_rooms_for(Services& services) {
    const int seats = services.content.world.caves.seats;
    if (!services.db.is_postgres()) return std::make_unique<LocalCaveRooms>(seats);
    services.db.migrate(CaveSeatStore::schema());
    return std::make_unique<SharedCaveRooms>(services, seats);
}

}  // namespace pq::server
