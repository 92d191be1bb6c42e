/*
 * Rolls new equipment pieces and works out what a piece adds to its wearer. The rolled stats are
 * stored on the piece; enhancement and rank are applied on each request. The draws run in a fixed
 * order, so moving one changes what a seeded run yields.
 */
#include "server/game/piece_roll.hpp"

#include <algorithm>
#include <cmath>

namespace pq::server {

Piece roll_piece(const content::EquipmentRules& rules, Random& random, int level, int quality, int kind) {
    Piece piece;
    piece.level = level;
    piece.quality = quality;
    piece.kind = kind;
    const content::Quality& q = rules.qualities[static_cast<std::size_t>(quality)];
    const content::PieceKind& k = rules.kinds[static_cast<std::size_t>(kind)];
    for (const Stat stat : all_stats) {
        const auto s = static_cast<std::size_t>(stat);
        // Skipped before the floor of 1 below, which would otherwise give the piece a stat its
        // kind lacks.
        if (k.stat_percent[s] == 0) continue;
        // With 10 per level, level 5, 80 percent for the kind and 150 for the quality, the mean is
        // 60; a spread of 10 then gives 66.
        const double mean = rules.stat_per_level[s] * level * k.stat_percent[s] / 100.0 * q.stat_percent / 100.0;
        const int spread = static_cast<int>(random.between(-rules.roll_spread_percent, rules.roll_spread_percent));
        piece.stats[stat] = std::max<std::int64_t>(1, std::llround(mean * (100 + spread) / 100.0));
    }
    for (int e = 0; e < q.elements; ++e)
        piece.elements.push_back(static_cast<int>(random.between(0, content::EquipmentRules::element_kinds - 1)));
    std::sort(piece.elements.begin(), piece.elements.end());
    if (random.percent(q.mutation_percent)) {
        // A new piece's mutation is always of the lowest two tiers; refining reaches higher.
        const int family = static_cast<int>(random.between(0, content::EquipmentRules::mutation_families - 1));
        const int tier = static_cast<int>(random.between(1, 2));
        // Tiers start at 1: with 5 tiers to a family, family 2 and tier 1 give 11.
        piece.mutation = family * content::EquipmentRules::mutation_tiers + tier;
    }
    return piece;
}

StatValues effective_stats(const content::EquipmentRules& rules, const Piece& piece) {
    StatValues stats;
    const std::int64_t enhancement = 100 + static_cast<std::int64_t>(rules.enhance_stat_percent) * piece.enhancement;
    const std::int64_t rank = 100 + static_cast<std::int64_t>(rules.rank_stat_percent) * piece.rank;
    // Each division truncates: 15 at 110 and then 120 percent gives 16, then 19.
    for (const Stat stat : all_stats) stats[stat] = piece.stats[stat] * enhancement / 100 * rank / 100;
    return stats;
}

}  // namespace pq::server
