/*
 * Reads the territory's limits, prices and city levels, each within fixed bounds. The order of the
 * `levels` list is the level number, its first entry being level 1.
 */
#include "server/content/city_rules.hpp"

namespace pq::server::content {

CityRules parse_city_rules(const Entry& root) {
    CityRules rules;
    rules.regions = static_cast<int>(root.integer("regions", 1, 4));
    rules.bands_per_region = static_cast<int>(root.integer("bands_per_region", 1, 6));
    rules.cities_per_band = static_cast<int>(root.integer("cities_per_band", 1, 1000));
    rules.found_gold = root.integer("found_gold", 0, huge);
    rules.max_toll = root.integer("max_toll", 0, huge);
    rules.reroll_gold_per_level = root.integer("reroll_gold_per_level", 0, huge);
    const auto levels = root.list("levels", 1, 100);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Entry& entry = levels[i];
        CityRules::Level level;
        level.bonus_min = static_cast<int>(entry.integer("bonus_min", 0, 1000));
        // The minimum just read is the lower bound here, so the range can't be inverted.
        level.bonus_max = static_cast<int>(entry.integer("bonus_max", level.bonus_min, 1000));
        const bool top = i + 1 == levels.size();
        // The last entry has no next level: its `upgrade_gold` is not read, so `done` refuses the
        // file if it is there.
        level.upgrade_gold = top ? 0 : entry.integer("upgrade_gold", 0, huge);
        entry.done();
        rules.levels.push_back(level);
    }
    root.done();
    return rules;
}

}  // namespace pq::server::content
