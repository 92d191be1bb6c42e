#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/content/content_reader.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// One of the five kinds: which stats it rolls, as percent of the per-level value.
struct PieceKind {
    std::string name;
    std::array<int, stat_count> stat_percent{};
};

/// One of the five qualities, white to red.
struct Quality {
    std::string name;
    int stat_percent = 100;      ///< scales every rolled stat
    int sell_percent = 100;      ///< scales the selling price
    int elements = 0;            ///< element tags a piece of this quality carries
    int mutation_percent = 0;    ///< chance that a new piece comes with a mutation
};

/// Equipment: kinds, qualities, how stats roll, and the upgrades (equipment.json).
struct EquipmentRules {
    static constexpr int kind_count = 5;
    static constexpr int quality_count = 5;
    static constexpr int element_kinds = 5;
    static constexpr int mutation_families = 4;  ///< split, burst, poison, bleed
    static constexpr int mutation_tiers = 4;     ///< low, middle, high, ultimate
    static constexpr int mutation_count = 1 + mutation_families * mutation_tiers;  ///< 0 = none

    static constexpr int levels_per_name = 10;

    int bag_capacity = 40;
    int max_level = 280;  ///< the client names 28 tiers of ten levels
    std::array<PieceKind, kind_count> kinds{};
    /// The first word of a piece's name, by level / `levels_per_name`: the client's table.
    std::vector<std::string> name_prefixes;
    std::array<double, stat_count> stat_per_level{};
    std::array<Quality, quality_count> qualities{};
    int roll_spread_percent = 10;

    std::int64_t sell_base = 10;
    std::int64_t sell_per_level = 5;
    int sell_percent_per_enhancement = 10;

    int enhance_max = 15;
    int enhance_stat_percent = 6;
    int enhance_material = 7;          ///< item kind spent
    std::int64_t enhance_stones_per_step = 1;
    std::int64_t enhance_gold_per_step = 100;
    int enhance_sure_steps = 5;        ///< steps below this always succeed
    int enhance_chance_drop_percent = 8;
    int enhance_chance_floor_percent = 30;

    int rank_max = 10;
    int rank_stat_percent = 8;
    int rank_material = 8;
    std::int64_t rank_material_per_step = 2;
    std::int64_t rank_gold_per_step = 500;

    int refine_material = 9;
    std::int64_t refine_material_count = 1;
    std::int64_t refine_gold = 2000;
    std::array<int, mutation_tiers + 1> refine_tier_weights{};  ///< none, then tiers 1..4

    int dismantle_quality = 4;
    int dismantle_material = 8;
    std::int64_t dismantle_per_ten_levels = 1;

    /// Percent a mutation adds to its effect, by tier 1..4 (index 0 unused).
    std::array<int, mutation_tiers + 1> mutation_tier_percent{};

    /// Whether a mutation number names a mutation (0 is none).
    static bool is_mutation(int number) { return number >= 0 && number < mutation_count; }
    static int mutation_family(int number) { return (number - 1) / mutation_tiers; }
    static int mutation_tier(int number) { return (number - 1) % mutation_tiers + 1; }
    /// What every text calls a piece, the name the client's bag and market show: the
    /// prefix of its ten levels, then its kind ("爆裂战靴"). Past the prefixes, the kind alone.
    std::string piece_name(int level, int kind) const;
    /// The price a piece sells for.
    std::int64_t sell_price(int level, int quality, int enhancement) const;
    /// Gear dismantled gives this many of `dismantle_material`: the client's own rule.
    std::int64_t dismantle_yield(int level) const { return dismantle_per_ten_levels * (level / 10 + 1); }
    /// Percent chance that an enhancement from `enhancement` succeeds.
    int enhance_chance(int enhancement) const;
};

EquipmentRules parse_equipment_rules(const Entry& root, int item_kinds);

}  // namespace pq::server::content
