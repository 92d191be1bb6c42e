/*
 * Reads the four relic systems (swords, impressions, artifacts and elements) from one content tree
 * into RelicRules. Each system has its own helper that consumes one child entry, and these share
 * small readers for prices, stat amounts and lists of stats. Lists held in fixed arrays are
 * requested with the array's length as both bounds, so later code can index them by sword,
 * impression, artifact or element number.
 */
#include "server/content/relic_rules.hpp"

namespace pq::server::content {

namespace {

// The cycle starts at 1 because CyclingPrice::at takes the upgrade count modulo it, and 0 would
// divide by zero. With base 100, step 20 and cycle 10, upgrade count 13 costs 100 + 3 × 20 = 160.
CyclingPrice parse_price(const Entry& entry) {
    CyclingPrice price;
    price.base = entry.integer("base", 0, huge);
    price.step = entry.integer("step", 0, huge);
    price.cycle = static_cast<int>(entry.integer("cycle", 1, 1000));
    entry.done();
    return price;
}

/// A map of stat names to amounts; stats it leaves out are 0.
StatValues parse_stat_values(const Entry& entry, std::string_view suffix = "") {
    StatValues values;
    for (const Stat stat : all_stats) {
        // The suffix lets one entry carry two sets of amounts: "attack" is the flat one and, with
        // the suffix "_percent", "attack_percent" is the other.
        const std::string key = std::string(stat_key(stat)) + std::string(suffix);
        if (entry.has(key)) values[stat] = entry.integer(key, 0, huge);
    }
    // The entry is not closed here, since a caller may read it again with another suffix; calling
    // done() is left to the caller.
    return values;
}

// N is both the least and the greatest length asked for, so list[i] is in range for the whole
// loop. Position matters: the stat at index i belongs to the owner's item i.
template <std::size_t N>
std::array<Stat, N> parse_stats(const Entry& root, std::string_view key) {
    std::array<Stat, N> stats{};
    const auto list = root.list(key, N, N);
    for (std::size_t i = 0; i < N; ++i) stats[i] = parse_stat(list[i]);
    return stats;
}

SwordRules parse_swords(const Entry& root, int item_kinds) {
    SwordRules r;
    r.max_level = static_cast<int>(root.integer("max_level", 1, 10000));
    r.max_stars = static_cast<int>(root.integer("max_stars", 1, 10000));
    r.level_gold = parse_price(root.child("level_gold"));
    r.star_fragments = parse_price(root.child("star_fragments"));
    // One item kind per sword, in sword order; the bound keeps each a valid kind index.
    r.fragment_kinds = parse_ints<SwordRules::count>(root, "fragment_kinds", 0, item_kinds - 1);
    const Entry per_level = root.child("per_level");
    r.per_level = parse_stat_values(per_level);
    per_level.done();
    r.star_raises = parse_stats<SwordRules::count>(root, "star_raises");
    r.star_percent = static_cast<int>(root.integer("star_percent", 0, 100));
    root.done();
    return r;
}

ImpressionRules parse_impressions(const Entry& root, int item_kinds) {
    ImpressionRules r;
    r.silver_chest_kind = static_cast<int>(root.integer("silver_chest_kind", 0, item_kinds - 1));
    r.stats = parse_stats<ImpressionRules::count>(root, "stats");
    const auto names = root.list("names", ImpressionRules::count, ImpressionRules::count);
    for (std::size_t i = 0; i < names.size(); ++i) r.names[i] = names[i].as_text();
    r.max_percent = static_cast<int>(root.integer("max_percent", 1, 1000));
    const Entry weights = root.child("weights");
    r.weights = {static_cast<int>(weights.integer("impression", 0, 10000)),
                 static_cast<int>(weights.integer("fragments", 0, 10000)),
                 static_cast<int>(weights.integer("gold", 0, 10000))};
    // Single weights may be 0 to switch an outcome off, but a draw by weight needs a positive
    // total. Weights 0, 3, 1 pass and 0, 0, 0 fail. The largest sum, 30000, fits an int easily.
    if (r.weights[0] + r.weights[1] + r.weights[2] == 0) weights.fail("the weights must not all be 0");
    weights.done();
    const Entry fragments = root.child("fragments");
    r.fragments_min = static_cast<int>(fragments.integer("min", 1, 100000));
    // The minimum just read is the lower bound here, so the range can't be inverted; the two reads
    // must stay in this order.
    r.fragments_max = static_cast<int>(fragments.integer("max", r.fragments_min, 100000));
    fragments.done();
    r.gold_per_level = root.integer("gold_per_level", 0, 1'000'000);
    root.done();
    return r;
}

// The tables by difficulty are read with the length `difficulties`, while names and entries have
// one element per artifact, so an artifact's number indexes both.
ArtifactRules parse_artifacts(const Entry& root) {
    ArtifactRules r;
    r.battles_per_day = static_cast<int>(root.integer("battles_per_day", 0, 1000));
    r.material_count = static_cast<int>(root.integer("material_count", 0, 1'000'000));
    const Entry battle = root.child("battle");
    r.unlock_level = static_cast<int>(battle.integer("unlock_level", 1, 10000));
    r.guardian_name = battle.text("guardian_name");
    r.guardian_figure = static_cast<int>(battle.integer("guardian_figure", 0, 1000));
    r.guardians = parse_ints<ArtifactRules::difficulties>(battle, "guardians", 1, 8);
    battle.done();
    const auto names = root.list("names", ArtifactRules::count, ArtifactRules::count);
    for (std::size_t i = 0; i < names.size(); ++i) r.names[i] = names[i].as_text();
    // These feed ArtifactRules::monster_level. With base 10, 12 per tier and 10 per difficulty,
    // artifact 7 is tier 7 / 3 = 2, and at difficulty 2 its monsters are level 10 + 24 + 20 = 54.
    const Entry level = root.child("monster_level");
    r.monster_level_base = static_cast<int>(level.integer("base", 1, 1000));
    r.monster_level_per_tier = static_cast<int>(level.integer("per_tier", 0, 1000));
    r.monster_level_per_difficulty = static_cast<int>(level.integer("per_difficulty", 0, 1000));
    level.done();
    r.monster_stat_percent = parse_ints<ArtifactRules::difficulties>(root, "monster_stat_percent", 1, 10000);
    r.drops = parse_ints<ArtifactRules::difficulties>(root, "drops", 0, 1000);
    r.silver_chest_chance_percent = parse_ints<ArtifactRules::difficulties>(root, "silver_chest_chance_percent", 0, 100);
    for (const Entry& entry : root.list("entries", ArtifactRules::count, ArtifactRules::count)) {
        Artifact artifact;
        const Entry bonus = entry.child("bonus");
        // Both reads go over the same bonus entry, so it is closed after the second one.
        artifact.flat = parse_stat_values(bonus);
        artifact.percent = parse_stat_values(bonus, "_percent");
        bonus.done();
        for (const Entry& ingredient : entry.list("recipe", 0, 2)) {
            // The range covers the whole artifact list, so a recipe may name an artifact whose own
            // entry comes later.
            artifact.recipe.push_back({static_cast<int>(ingredient.integer("artifact", 0, ArtifactRules::count - 1)),
                                       static_cast<int>(ingredient.integer("count", 1, 1'000'000))});
            ingredient.done();
        }
        // The list bounds admit 0, 1 or 2 ingredients, which leaves one as the single size to
        // refuse here.
        if (artifact.recipe.size() == 1) entry.fail("a recipe has two ingredients or none");
        entry.done();
        r.entries.push_back(std::move(artifact));
    }
    root.done();
    return r;
}

ElementRules parse_elements(const Entry& root) {
    ElementRules r;
    r.stats = parse_stats<ElementRules::count>(root, "stats");
    r.percent_per_point = parse_ints<ElementRules::count>(root, "percent_per_point", 0, 100);
    root.done();
    return r;
}

}  // namespace

// Matches the text against stat_key for each stat in turn, so the accepted spellings are defined
// in that one function. The match is exact, including case.
Stat parse_stat(const Entry& entry) {
    const std::string name = entry.as_text();
    for (const Stat stat : all_stats)
        if (stat_key(stat) == name) return stat;
    // No return follows, so the function relies on fail() not coming back.
    entry.fail("not a stat: \"" + name + "\"");
}

// Swords and impressions take the item kind count because they name item kinds; artifacts and
// elements refer to none.
RelicRules parse_relic_rules(const Entry& root, int item_kinds) {
    RelicRules rules;
    rules.swords = parse_swords(root.child("swords"), item_kinds);
    rules.impressions = parse_impressions(root.child("impressions"), item_kinds);
    rules.artifacts = parse_artifacts(root.child("artifacts"));
    rules.elements = parse_elements(root.child("elements"));
    root.done();
    return rules;
}

}  // namespace pq::server::content
