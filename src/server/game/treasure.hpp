#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/content/chest_rules.hpp"
#include "server/game/random.hpp"

namespace pq::server {

/// A magic treasure from the chest: worn in the slot of its trigram, or waiting to be
/// kept or discarded.
struct Treasure {
    int quality = 1;  ///< 1 普通 … 8 圣人
    int trigram = 1;  ///< 1 乾 … 8 兑: the slot it is worn in
    int level = 1;
    StatValues stats;
    std::vector<int> effects;  ///< effect numbers: category × 8 + step − 1

    friend bool operator==(const Treasure&, const Treasure&) = default;
};

/// The wire and storage text of a treasure: quality[trigram[level[speed[health[attack[
/// magic[defence^effect[effect…, the stats in the order the client's cards list them.
std::string treasure_text(const Treasure& treasure);
/// Reads what `treasure_text` wrote; nothing for any other text.
std::optional<Treasure> parse_treasure(std::string_view text);

/// The stats in the order the treasure text carries them.
inline constexpr std::array<Stat, stat_count> treasure_stat_order{Stat::speed, Stat::health, Stat::attack,
                                                                   Stat::magic, Stat::defence};

/// A new treasure at the chest's `level`: quality by the chest's rates (only the high
/// ones when `guaranteed`), a trigram, the five stats and the quality's effects.
Treasure roll_treasure(const content::ChestRules& rules, Random& random, int level, bool guaranteed);

/// What a fighter gains from the worn treasures: their stats added, and the effects'
/// percents summed per category (attack, speed, health, magic, defence, damage reduction,
/// magic burst, counter-attack), damage reduction counting half a percent a step.
struct TreasureBonus {
    StatValues flat;
    std::array<int, content::ChestRules::effect_categories> half_percents{};
};
TreasureBonus treasure_bonus(const std::vector<Treasure>& worn);

}  // namespace pq::server
