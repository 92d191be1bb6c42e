#pragma once

#include <array>

#include "server/content/content.hpp"
#include "server/content/stats.hpp"
#include "server/ids.hpp"
#include "server/storage/equipment_store.hpp"

namespace pq::server {

class Services;

/// What the character gains from swords, worn treasures, artifacts and impressions
/// (docs/rules/relics.md): flat stats, then percents on the total.
struct RelicBonus {
    StatValues flat;
    StatValues percent;
    int damage_reduction_half_percent = 0;
    int magic_burst_percent = 0;
    int counter_percent = 0;
};

RelicBonus gather_relics(Services& services, PlayerId player);

/// The five-element points of a fighter: how many of its worn pieces' element tags are
/// of each element (金 木 水 火 土).
std::array<int, content::ElementRules::count> element_points(const std::vector<Piece>& worn);

}  // namespace pq::server
