/*
 * Turns the equipment content tree into one EquipmentRules value and answers three questions from
 * it: what a piece sells for, what it is called and how likely an enhancement is. Parsing fills a
 * local struct section by section and returns it whole, so a caller receives it only once every
 * section has been read. The three methods are const and just compute from the fields. They lean
 * on the bounds handed to the reader while parsing, so widening a bound there can break arithmetic
 * or indexing here.
 */
#include "server/content/equipment_rules.hpp"

#include <algorithm>

namespace pq::server::content {

// Works in whole numbers and rounds down twice, first after the quality percent and then after the
// enhancement percent. With base 10, 5 per level, a quality at 150 and 10 per enhancement, level
// 20 at +3 gives 110, then 165, then 165 * 130 / 100 = 214. The quality indexes the array
// unchecked, so callers must pass 0 to quality_count - 1.
std::int64_t EquipmentRules::sell_price(int level, int quality, int enhancement) const {
    const std::int64_t base = sell_base + sell_per_level * level;
    const std::int64_t scaled = base * qualities[static_cast<std::size_t>(quality)].sell_percent / 100;
    return scaled * (100 + static_cast<std::int64_t>(sell_percent_per_enhancement) * enhancement) / 100;
}

// Level 37 is tier 3 and takes the fourth prefix. A tier past the table or an unknown kind drops
// its half of the name, so the result can be empty. Division truncates towards zero, so levels -9
// to -1 still land in tier 0.
std::string EquipmentRules::piece_name(int level, int kind) const {
    std::string name;
    const int tier = level / levels_per_name;
    if (tier >= 0 && static_cast<std::size_t>(tier) < name_prefixes.size()) name = name_prefixes[static_cast<std::size_t>(tier)];
    if (kind >= 0 && kind < kind_count) name += kinds[static_cast<std::size_t>(kind)].name;
    return name;
}

// The first step past the sure ones already pays one drop, hence the + 1. With 5 sure steps, a
// drop of 8 and a floor of 30, +4 gives 100, +5 gives 92, +12 gives 36, and +13 would give 28 but
// is held at 30.
int EquipmentRules::enhance_chance(int enhancement) const {
    if (enhancement < enhance_sure_steps) return 100;
    return std::max(enhance_chance_floor_percent,
                    100 - enhance_chance_drop_percent * (enhancement - enhance_sure_steps + 1));
}

namespace {

// Bounds the item kind by the number of kinds, so the item table has to be known before equipment
// is parsed.
int material(const Entry& entry, std::string_view key, int item_kinds) {
    return static_cast<int>(entry.integer(key, 0, item_kinds - 1));
}

}  // namespace

EquipmentRules parse_equipment_rules(const Entry& root, int item_kinds) {
    EquipmentRules r;
    r.bag_capacity = static_cast<int>(root.integer("bag_capacity", 1, 1000));
    r.max_level = static_cast<int>(root.integer("max_level", 1, 280));

    // Minimum and maximum length are the same, which is what lets the loop index r.kinds without a
    // check of its own.
    const auto kinds = root.list("kinds", EquipmentRules::kind_count, EquipmentRules::kind_count);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        r.kinds[k].name = kinds[k].text("name");
        const Entry percents = kinds[k].child("stat_percent");
        // A stat left out keeps the 0 from the array's initializer, so a kind lists just the stats
        // it rolls. The per-level values further down have no such test and are read for every
        // stat.
        for (const Stat stat : all_stats)
            if (percents.has(stat_key(stat)))
                r.kinds[k].stat_percent[static_cast<std::size_t>(stat)] =
                    static_cast<int>(percents.integer(stat_key(stat), 0, 1000));
        percents.done();
        kinds[k].done();
    }

    for (const Entry& prefix : root.list("name_prefixes", 1, 100)) r.name_prefixes.push_back(prefix.as_text());

    const Entry per_level = root.child("stat_per_level");
    for (const Stat stat : all_stats)
        r.stat_per_level[static_cast<std::size_t>(stat)] = per_level.number(stat_key(stat), 0, 1e6);
    per_level.done();

    const auto qualities = root.list("qualities", EquipmentRules::quality_count, EquipmentRules::quality_count);
    for (std::size_t q = 0; q < qualities.size(); ++q) {
        Quality& quality = r.qualities[q];
        quality.name = qualities[q].text("name");
        quality.stat_percent = static_cast<int>(qualities[q].integer("stat_percent", 1, 100000));
        // Unlike the stat percent, this may be 0, which makes sell_price return 0 for the quality
        // at any level and enhancement.
        quality.sell_percent = static_cast<int>(qualities[q].integer("sell_percent", 0, 100000));
        quality.elements = static_cast<int>(qualities[q].integer("elements", 0, 8));
        quality.mutation_percent = static_cast<int>(qualities[q].integer("mutation_percent", 0, 100));
        qualities[q].done();
    }
    r.roll_spread_percent = static_cast<int>(root.integer("roll_spread_percent", 0, 90));

    const Entry sell = root.child("sell");
    r.sell_base = sell.integer("base", 0, huge);
    r.sell_per_level = sell.integer("per_level", 0, huge);
    r.sell_percent_per_enhancement = static_cast<int>(sell.integer("percent_per_enhancement", 0, 1000));
    sell.done();

    const Entry enhance = root.child("enhance");
    r.enhance_max = static_cast<int>(enhance.integer("max", 0, 1000));
    r.enhance_stat_percent = static_cast<int>(enhance.integer("stat_percent_per_step", 0, 1000));
    r.enhance_material = material(enhance, "material", item_kinds);
    r.enhance_stones_per_step = enhance.integer("material_per_step", 0, huge);
    r.enhance_gold_per_step = enhance.integer("gold_per_step", 0, huge);
    r.enhance_sure_steps = static_cast<int>(enhance.integer("sure_steps", 0, 1000));
    r.enhance_chance_drop_percent = static_cast<int>(enhance.integer("chance_drop_percent", 0, 100));
    // The minimum of 1 keeps enhance_chance above 0 however many steps have been made.
    r.enhance_chance_floor_percent = static_cast<int>(enhance.integer("chance_floor_percent", 1, 100));
    enhance.done();

    const Entry rank = root.child("rank");
    r.rank_max = static_cast<int>(rank.integer("max", 0, 1000));
    r.rank_stat_percent = static_cast<int>(rank.integer("stat_percent_per_step", 0, 1000));
    r.rank_material = material(rank, "material", item_kinds);
    r.rank_material_per_step = rank.integer("material_per_step", 0, huge);
    r.rank_gold_per_step = rank.integer("gold_per_step", 0, huge);
    rank.done();

    const Entry refine = root.child("refine");
    r.refine_material = material(refine, "material", item_kinds);
    r.refine_material_count = refine.integer("material_count", 0, huge);
    r.refine_gold = refine.integer("gold", 0, huge);
    // One weight more than there are tiers, because index 0 stands for no mutation. The copy below
    // needs exactly this length to fit its array.
    const auto weights = refine.integers("tier_weights", EquipmentRules::mutation_tiers + 1, 0, 1'000'000);
    std::copy(weights.begin(), weights.end(), r.refine_tier_weights.begin());
    // Single weights may be 0, but if all were, no outcome would carry any weight.
    if (std::all_of(weights.begin(), weights.end(), [](auto w) { return w == 0; }))
        refine.child("tier_weights").fail("must not all be 0");
    refine.done();

    const Entry dismantle = root.child("dismantle");
    r.dismantle_quality = static_cast<int>(dismantle.integer("quality", 0, EquipmentRules::quality_count - 1));
    r.dismantle_material = material(dismantle, "material", item_kinds);
    // Multiplied by level / 10 + 1 in dismantle_yield: with 1 here, level 9 yields 1 and level 37
    // yields 4.
    r.dismantle_per_ten_levels = dismantle.integer("per_ten_levels", 0, huge);
    dismantle.done();

    const auto tiers = root.integers("mutation_tier_percent", EquipmentRules::mutation_tiers, 0, 1000);
    // Shifted by one so that the result of mutation_tier, 1 to 4, indexes the array directly;
    // index 0 stays 0. Mutation 6, for example, has tier (6 - 1) % 4 + 1 = 2 and reads the second
    // listed percent.
    std::copy(tiers.begin(), tiers.end(), r.mutation_tier_percent.begin() + 1);
    root.done();
    return r;
}

}  // namespace pq::server::content
