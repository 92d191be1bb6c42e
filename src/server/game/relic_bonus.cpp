/*
 * Adds what four kinds of relic give a player into one RelicBonus. gather_relics passes the same
 * accumulator to a helper for each source, which reads the player's holdings from a store and adds
 * to it. The helpers only add, so their order does not affect the sums. element_points stands
 * apart and tallies the element tags of the worn pieces it is given.
 */
#include "server/game/relic_bonus.hpp"

#include "server/game/treasure.hpp"
#include "server/services.hpp"

namespace pq::server {

using content::ArtifactRules;
using content::SwordRules;

namespace {

void add_swords(Services& services, PlayerId player, RelicBonus& out) {
    const SwordRules& rules = services.content.relics.swords;
    const std::vector<SwordProgress> swords = services.relics.swords(player, SwordRules::count);
    for (int sword = 0; sword < SwordRules::count; ++sword) {
        // The index is unchecked, so the store must return at least SwordRules::count entries.
        const SwordProgress& progress = swords[static_cast<std::size_t>(sword)];
        for (const Stat stat : all_stats) out.flat[stat] += rules.per_level[stat] * progress.level;
        // Swords whose star_raises name the same stat add up. The product is taken in 64 bits.
        out.percent[rules.star_raises[static_cast<std::size_t>(sword)]] += std::int64_t{rules.star_percent} * progress.stars;
    }
}

void add_treasures(Services& services, PlayerId player, RelicBonus& out) {
    std::vector<Treasure> worn;
    // Text that parse_treasure refuses is skipped and gives no bonus.
    for (const std::string& text : services.chests.worn(player))
        if (const auto treasure = parse_treasure(text)) worn.push_back(*treasure);
    const TreasureBonus bonus = treasure_bonus(worn);
    for (const Stat stat : all_stats) out.flat[stat] += bonus.flat[stat];
    // Effect categories: attack, speed, health, magic, defence, then the three specials.
    constexpr std::array<Stat, 5> raised{Stat::attack, Stat::speed, Stat::health, Stat::magic, Stat::defence};
    // These categories are summed as two halves a step, so halving is exact: step 3 arrives as 6
    // and adds 3 percent.
    for (std::size_t c = 0; c < raised.size(); ++c) out.percent[raised[c]] += bonus.half_percents[c] / 2;
    // Stays in half percents, because an odd sum such as 3 would lose its half if divided here.
    out.damage_reduction_half_percent += bonus.half_percents[5];
    out.magic_burst_percent += bonus.half_percents[6] / 2;
    out.counter_percent += bonus.half_percents[7] / 2;
}

void add_artifacts(Services& services, PlayerId player, RelicBonus& out) {
    const ArtifactRules& rules = services.content.relics.artifacts;
    const auto held = services.relics.artifacts(player, ArtifactRules::count);
    for (std::size_t a = 0; a < held.size(); ++a) {
        if (held[a] < 1) continue;  // an artifact counts once, however many are held
        const content::Artifact& artifact = rules.entries[a];
        for (const Stat stat : all_stats) {
            out.flat[stat] += artifact.flat[stat];
            out.percent[stat] += artifact.percent[stat];
        }
    }
}

void add_impressions(Services& services, PlayerId player, RelicBonus& out) {
    const auto& rules = services.content.relics.impressions;
    const auto percents = services.relics.impressions(player);
    // Percents and rules.stats are paired by position, so there must be a stat for every percent.
    for (std::size_t i = 0; i < percents.size(); ++i) out.percent[rules.stats[i]] += percents[i];
}

}  // namespace

RelicBonus gather_relics(Services& services, PlayerId player) {
    RelicBonus bonus;
    add_swords(services, player, bonus);
    add_treasures(services, player, bonus);
    add_artifacts(services, player, bonus);
    add_impressions(services, player, bonus);
    return bonus;
}

// Tags are counted one by one, so a piece tagged 0, 0 and 3 gives two points to element 0 and one
// to element 3. A tag outside the range is ignored, as it would index past the array.
std::array<int, content::ElementRules::count> element_points(const std::vector<Piece>& worn) {
    std::array<int, content::ElementRules::count> points{};
    for (const Piece& piece : worn)
        for (const int element : piece.elements)
            if (element >= 0 && element < content::ElementRules::count) ++points[static_cast<std::size_t>(element)];
    return points;
}

}  // namespace pq::server
