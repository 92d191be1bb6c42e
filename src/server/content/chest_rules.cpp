/*
 * Reads the chest numbers and derives the quality weights of an opening. `rates` blends two tables
 * by chest level, and `guaranteed_rates` takes that result, clears the low qualities and rescales
 * the rest. The parser's checks on sums and ranges are what keep this arithmetic within its arrays
 * and meaningful.
 */
#include "server/content/chest_rules.hpp"

#include <algorithm>
#include <numeric>

namespace pq::server::content {

std::array<int, ChestRules::qualities> ChestRules::rates(int level) const {
    std::array<int, qualities> out{};
    // At least 1, so a top level of 1 does not divide by zero; `at` is then 0 and the first table
    // comes out unchanged.
    const int span = std::max(1, max_level - 1);
    const int at = std::clamp(level, 1, max_level) - 1;
    for (std::size_t q = 0; q < out.size(); ++q)
        out[q] = first_level_per_mille[q] + (top_level_per_mille[q] - first_level_per_mille[q]) * at / span;
    return out;
}

std::array<int, ChestRules::qualities> ChestRules::guaranteed_rates(int level) const {
    std::array<int, qualities> out = rates(level);
    // The setting is 1-based and the array 0-based: 5 clears indexes 0 to 3. The parser keeps it
    // within 1 to 8, so the top quality is never cleared.
    for (int q = 0; q < guarantee_lowest_quality - 1; ++q) out[static_cast<std::size_t>(q)] = 0;
    const int total = std::accumulate(out.begin(), out.end(), 0);
    if (total == 0) {
        out.back() = 1000;  // the top quality, when the table gives the high ones no weight
        return out;
    }
    // Weights of 30, 10 and 5 become 666, 222 and 111: each is rounded down, so the sum may fall
    // slightly short of 1000.
    for (int& rate : out) rate = rate * 1000 / total;
    return out;
}

namespace {

}  // namespace

ChestRules parse_chest_rules(const Entry& root) {
    ChestRules r;
    r.chest_kind = static_cast<int>(root.integer("chest_kind", 0, 63));
    r.progress_per_win = static_cast<int>(root.integer("progress_per_win", 0, 1'000'000));
    const Entry needed = root.child("progress_needed");
    r.progress_needed_base = static_cast<int>(needed.integer("base", 1, 1'000'000));
    r.progress_needed_per_level = static_cast<int>(needed.integer("per_level", 0, 1'000'000));
    needed.done();
    r.chests_per_level = static_cast<int>(root.integer("chests_per_level", 1, 100000));
    r.max_level = static_cast<int>(root.integer("max_level", 1, 10000));
    const Entry rates = root.child("quality_per_mille");
    r.first_level_per_mille = parse_ints<ChestRules::qualities>(rates, "first_level", 0, 1000);
    r.top_level_per_mille = parse_ints<ChestRules::qualities>(rates, "top_level", 0, 1000);
    // `rates` blends these two tables, so both must be on the same scale.
    for (const auto* table : {&r.first_level_per_mille, &r.top_level_per_mille})
        if (std::accumulate(table->begin(), table->end(), 0) != 1000) rates.fail("each table must add up to 1000");
    rates.done();
    const Entry guarantee = root.child("guarantee");
    r.guarantee_after = static_cast<int>(guarantee.integer("after_openings", 1, 100000));
    r.guarantee_lowest_quality = static_cast<int>(guarantee.integer("lowest_quality", 1, ChestRules::qualities));
    guarantee.done();
    const Entry per_level = root.child("stat_per_level");
    for (const Stat stat : all_stats) r.stat_per_level[stat] = per_level.integer(stat_key(stat), 0, 1'000'000);
    per_level.done();
    r.quality_percent = parse_ints<ChestRules::qualities>(root, "quality_percent", 1, 100000);
    r.trigram_main_percent = static_cast<int>(root.integer("trigram_main_percent", 100, 10000));
    r.roll_spread_percent = static_cast<int>(root.integer("roll_spread_percent", 0, 90));
    r.effects_by_quality = parse_ints<ChestRules::qualities>(root, "effects_by_quality", 0, ChestRules::max_effects);
    r.effect_step_weights = parse_ints<ChestRules::effect_steps>(root, "effect_step_weights", 0, 100000);
    // Weights that are all 0 would leave nothing to draw. The key is fetched again so that the
    // message names it rather than the whole file; reading a key twice does no harm.
    if (std::accumulate(r.effect_step_weights.begin(), r.effect_step_weights.end(), 0) == 0)
        root.child("effect_step_weights").fail("the weights must not all be 0");
    r.discard_gold_per_level = root.integer("discard_gold_per_level", 0, 1'000'000);
    r.history_kept = static_cast<int>(root.integer("history_kept", 1, 1000));
    const Entry bin = root.child("undo_bin");
    // The file gives minutes and the rules hold seconds: 30 becomes 1800.
    r.bin_keep_seconds = static_cast<int>(bin.integer("keep_minutes", 0, 24 * 60)) * 60;
    r.bin_size = static_cast<int>(bin.integer("size", 1, 20));
    bin.done();
    const Entry recycle = root.child("recycle");
    r.recycle_switch_quality = parse_ints<3>(recycle, "qualities", 0, 4);
    recycle.done();
    root.done();
    return r;
}

}  // namespace pq::server::content
