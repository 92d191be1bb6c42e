#pragma once

#include <array>
#include <cstdint>

#include "server/content/content_reader.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// A stat of a fighter before gear: base + per_level × level.
struct Growth {
    std::int64_t base = 0;
    std::int64_t per_level = 0;
};

/// What one point of an attribute gives.
struct AttributeGain {
    StatValues stats;
    std::int64_t crit_per_mille = 0;
    std::int64_t crit_damage_per_mille = 0;
};

/// Levels, experience and the fighters' stats before gear (progression.json).
struct Progression {
    int max_level = 200;
    /// Experience from level L to L + 1: round(scale × L^power) + offset.
    double experience_scale = 40;
    double experience_power = 2.2;
    std::int64_t experience_offset = 60;
    int points_per_level = 5;
    std::array<std::array<Growth, stat_count>, 2> growth{};  ///< by fighter: 0 the character, 1 the pet
    std::int64_t base_crit_per_mille = 50;
    std::int64_t crit_cap_per_mille = 750;
    std::int64_t base_crit_damage_per_mille = 1500;
    std::array<AttributeGain, attribute_count> attribute_gains{};
    std::int64_t reset_gold_per_level = 100;

    /// Experience needed to go from `level` to the next; 0 at the top.
    std::int64_t experience_to_next(int level) const;
    /// Attribute points a fighter has earned by `level`.
    std::int64_t points_at(int level) const { return static_cast<std::int64_t>(points_per_level) * level; }
};

Progression parse_progression(const Entry& root);

}  // namespace pq::server::content
