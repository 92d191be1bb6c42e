#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "server/ids.hpp"
#include "server/storage/battle_store.hpp"

namespace pq::server {

/// What each hunter's idle wins earned since they last settled in one place at one pace:
/// the measure of "their own recent hunting" that the while-you-were-away reward pays a
/// share of. Kept in memory only; the rate it gives is stored when the hunter leaves.
class HuntingTally {
public:
    /// Where and how fast a hunter fights: an area, or a demon-cave room, and the pace.
    struct Place {
        int where = 0;  ///< the area's index, or 1000 + the room's tier × 100 + its room
        int speed = 1;
        friend bool operator==(const Place&, const Place&) = default;
    };

    /// An idle win settled at `now_ms` of the battle clock. A win in another place than
    /// the stretch's starts a new stretch at it (uncounted: its battle began before).
    void add_win(PlayerId player, Place place, std::int64_t now_ms, std::int64_t experience, std::int64_t gold);
    /// Per hour of the stretch up to `now_ms`, when it has lasted at least `min_ms`.
    std::optional<AwayRate> rate(PlayerId player, std::int64_t now_ms, std::int64_t min_ms) const;
    void forget(PlayerId player) { stretches_.erase(player); }

private:
    struct Stretch {
        Place place;
        std::int64_t since_ms = 0;
        std::int64_t wins = 0;
        std::int64_t experience = 0;
        std::int64_t gold = 0;
    };
    std::unordered_map<PlayerId, Stretch> stretches_;
};

}  // namespace pq::server
