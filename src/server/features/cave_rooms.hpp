#pragma once

#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/ids.hpp"

namespace pq::server {

/// Who sits in which demon-cave room. Rooms are the server's, not a player's, and live
/// in memory: a player is in at most one, and leaves it by travelling or going away.
class CaveRooms {
public:
    struct Place {
        int tier = 0;
        int room = 0;
        friend auto operator<=>(const Place&, const Place&) = default;
    };

    explicit CaveRooms(int seats) : seats_(seats) {}

    /// Puts the player into `place`, out of any other room; false when it is full.
    bool enter(PlayerId player, Place place);
    /// Takes the player out of their room; the room they left, if any.
    std::optional<Place> leave(PlayerId player);

    std::optional<Place> place_of(PlayerId player) const;
    /// The occupants in the order they came.
    const std::vector<PlayerId>& occupants(Place place) const;
    int seats() const { return seats_; }

private:
    int seats_;
    std::map<Place, std::vector<PlayerId>> rooms_;
    std::unordered_map<PlayerId, Place> places_;
};

}  // namespace pq::server
