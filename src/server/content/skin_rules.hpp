#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "server/content/content_reader.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// Skins (skins.json). A skin's attributes are entries of five kinds, in the client's
/// order: 0 speed, 1 health, 2 attack, 3 magic damage, 4 defence; a kind's value is the
/// sum of its entries.
struct SkinRules {
    static constexpr int attribute_kinds = 5;
    static constexpr std::array<Stat, attribute_kinds> kind_stats{Stat::speed, Stat::health, Stat::attack, Stat::magic,
                                                                  Stat::defence};
    struct Roll {
        std::int64_t min = 1;
        std::int64_t max = 1;
    };

    int unlock_level = 30;
    int max_skins = 20;   ///< the skin screen's slots
    int max_entries = 15; ///< entries one skin holds
    std::int64_t make_gold = 3000;
    std::int64_t reroll_gold = 1000;
    std::int64_t devour_gold = 2000;
    int devour_percent_min = 20;
    int devour_percent_max = 50;
    std::string default_name = "新皮肤";
    std::array<Roll, attribute_kinds> rolls{};  ///< by kind
    int level_percent = 2;  ///< each player level raises a roll by this many percent
};

SkinRules parse_skin_rules(const Entry& root);

}  // namespace pq::server::content
