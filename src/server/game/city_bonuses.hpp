#pragma once

#include <array>

#include "server/services.hpp"

namespace pq::server {

/// The experience, gold and drop percentages a player's battles gain from the city they
/// are in: its three bonuses; none outside a city. What the battles read.
inline std::array<int, 3> city_bonuses(Services& services, PlayerId player) {
    const auto visiting = services.cities.visiting(player);
    if (!visiting) return {};
    const auto city = services.cities.find(*visiting);
    return city ? city->bonuses : std::array<int, 3>{};
}

}  // namespace pq::server
