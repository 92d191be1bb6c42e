#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/ids.hpp"

namespace pq::server {

class Services;

/// Who sits in which demon-cave room. Rooms are the world's, not a player's: a player is
/// in at most one, and leaves it by travelling or going away.
class CaveRooms {
public:
    struct Place {
        int tier = 0;
        int room = 0;
        friend auto operator<=>(const Place&, const Place&) = default;
    };

    explicit CaveRooms(int seats) : seats_(seats) {}
    virtual ~CaveRooms() = default;
    CaveRooms(const CaveRooms&) = delete;
    CaveRooms& operator=(const CaveRooms&) = delete;

    /// Puts the player into `place`, out of any other room; false when it is full.
    virtual bool enter(PlayerId player, Place place) = 0;
    /// Takes the player out of their room; the room they left, if any.
    virtual std::optional<Place> leave(PlayerId player) = 0;

    /// Where a player signed in here sits.
    virtual std::optional<Place> place_of(PlayerId player) const = 0;
    /// The occupants in the order they came.
    virtual std::vector<PlayerId> occupants(Place place) = 0;
    /// How many sit in each of the first `rooms` rooms of `tier`.
    virtual std::vector<int> headcounts(int tier, int rooms);
    /// The player has signed in here: unless they sit here already, they are outside.
    virtual void arrived(PlayerId) {}
    int seats() const { return seats_; }

private:
    int seats_;
};

/// The rooms of a server alone on its database, in memory: after a restart everyone is
/// outside.
class LocalCaveRooms final : public CaveRooms {
public:
    using CaveRooms::CaveRooms;

    bool enter(PlayerId player, Place place) override;
    std::optional<Place> leave(PlayerId player) override;
    std::optional<Place> place_of(PlayerId player) const override;
    std::vector<PlayerId> occupants(Place place) override;

private:
    std::map<Place, std::vector<PlayerId>> rooms_;
    std::unordered_map<PlayerId, Place> places_;
};

/// The rooms that fit the server's database: shared by every server of a world on
/// PostgreSQL, in memory on SQLite.
std::unique_ptr<CaveRooms> cave_rooms_for(Services& services);

}  // namespace pq::server
