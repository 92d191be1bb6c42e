#pragma once

#include <cstdint>
#include <vector>

#include "server/content/content_reader.hpp"

namespace pq::server::content {

/// The territory and its cities (cities.json).
struct CityRules {
    /// Region tabs 1 to `regions` hold cities (tab 0 is the map's overview); each has
    /// `bands_per_region` level bands of five levels: band b of region r is levels
    /// 30r + 5b + 1 to 30r + 5b + 5.
    int regions = 4;
    int bands_per_region = 6;
    int cities_per_band = 10;
    std::int64_t found_gold = 20000;
    std::int64_t max_toll = 100000;
    std::int64_t reroll_gold_per_level = 2000;

    struct Level {
        int bonus_min = 1;  ///< each of the three bonus percentages is rolled in [min, max]
        int bonus_max = 5;
        std::int64_t upgrade_gold = 0;  ///< to the next level; 0 on the top level
    };
    std::vector<Level> levels;  ///< level 1 first

    /// Tolls waiting in a city stop here, where the client can still read them; a visitor
    /// of a city that full walks in free rather than pay into nothing.
    static constexpr std::int64_t max_pending = 2'000'000'000;

    static int band_low_level(int region, int band) { return 30 * region + 5 * band + 1; }
    int top_level() const { return static_cast<int>(levels.size()); }
    const Level& level(int level) const { return levels[static_cast<std::size_t>(level - 1)]; }
};

CityRules parse_city_rules(const Entry& root);

}  // namespace pq::server::content
