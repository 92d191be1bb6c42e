/*
 * Rolls new treasures, converts them to and from text, and sums what worn ones give. roll_treasure
 * packs an effect's category and step into one number, the text carries that number as it is, and
 * treasure_bonus unpacks it, so these must agree on ChestRules::effect_steps. parse_treasure
 * checks every field's range, which lets later code index by the values it returns.
 */
#include "server/game/treasure.hpp"

#include "net/wire.hpp"

namespace pq::server {

using content::ChestRules;

// Quality 2, trigram 1, level 3, five stats of 10 and effects 0 and 9 give
// "2[1[3[10[10[10[10[10^0[9". Without effects the text ends at "^".
std::string treasure_text(const Treasure& t) {
    std::string text = std::to_string(t.quality) + "[" + std::to_string(t.trigram) + "[" + std::to_string(t.level);
    for (const Stat stat : treasure_stat_order) text += "[" + std::to_string(t.stats[stat]);
    text += "^";
    for (std::size_t i = 0; i < t.effects.size(); ++i) text += (i ? "[" : "") + std::to_string(t.effects[i]);
    return text;
}

std::optional<Treasure> parse_treasure(std::string_view text) {
    const auto halves = net::split(text, '^');
    if (halves.size() != 2) return std::nullopt;
    const auto base = net::split(halves[0], '[');
    if (base.size() != 3 + stat_count) return std::nullopt;
    Treasure t;
    int value = 0;
    // Leaves the parsed number in value, which is to be used only after a true result.
    const auto number = [&](std::string_view field, int min, int max) {
        return net::parse_int(field, value) && value >= min && value <= max;
    };
    if (!number(base[0], 1, ChestRules::qualities)) return std::nullopt;
    t.quality = value;
    if (!number(base[1], 1, ChestRules::trigrams)) return std::nullopt;
    t.trigram = value;
    if (!number(base[2], 1, 1'000'000)) return std::nullopt;
    t.level = value;
    for (std::size_t i = 0; i < stat_count; ++i) {
        if (!number(base[3 + i], 0, 2'000'000'000)) return std::nullopt;
        t.stats[treasure_stat_order[i]] = value;
    }
    // An empty second half means no effects and is valid, so it is not split into fields that
    // would fail to parse.
    if (!halves[1].empty()) {
        for (const std::string_view effect : net::split(halves[1], '[')) {
            // This upper bound keeps the category within treasure_bonus's array.
            if (!number(effect, 0, ChestRules::effect_categories * ChestRules::effect_steps - 1)) return std::nullopt;
            t.effects.push_back(value);
        }
    }
    if (t.effects.size() > ChestRules::max_effects) return std::nullopt;
    return t;
}

Treasure roll_treasure(const ChestRules& rules, Random& random, int level, bool guaranteed) {
    Treasure t;
    const auto rates = guaranteed ? rules.guaranteed_rates(level) : rules.rates(level);
    // weighted yields an index from 0, while qualities start at 1.
    t.quality = static_cast<int>(random.weighted(rates)) + 1;
    t.trigram = static_cast<int>(random.between(1, ChestRules::trigrams));
    t.level = level;
    const std::int64_t quality_percent = rules.quality_percent[static_cast<std::size_t>(t.quality - 1)];
    // Trigrams 1 to 5 favour one stat each, in the card's order; 6 to 8 none.
    const std::optional<Stat> main = t.trigram <= static_cast<int>(stat_count)
                                         ? std::optional(treasure_stat_order[static_cast<std::size_t>(t.trigram - 1)])
                                         : std::nullopt;
    for (const Stat stat : all_stats) {
        // Multiplies before dividing, so the integer division drops as little as possible.
        std::int64_t value = rules.stat_per_level[stat] * level * quality_percent / 100;
        if (main == stat) value = value * rules.trigram_main_percent / 100;
        const std::int64_t spread = random.between(-rules.roll_spread_percent, rules.roll_spread_percent);
        // A value of 200 with a spread of -5 becomes 190. The floor of 1 keeps a low roll from
        // reaching zero.
        t.stats[stat] = std::max<std::int64_t>(1, value * (100 + spread) / 100);
    }
    const int effects = rules.effects_by_quality[static_cast<std::size_t>(t.quality - 1)];
    // Each effect is drawn independently, so a category can come up more than once and its steps
    // then add up in the bonus.
    for (int e = 0; e < effects; ++e) {
        const auto category = random.between(0, ChestRules::effect_categories - 1);
        const auto step = static_cast<std::int64_t>(random.weighted(rules.effect_step_weights));
        t.effects.push_back(static_cast<int>(category * ChestRules::effect_steps + step));
    }
    return t;
}

TreasureBonus treasure_bonus(const std::vector<Treasure>& worn) {
    TreasureBonus bonus;
    for (const Treasure& t : worn) {
        for (const Stat stat : all_stats) bonus.flat[stat] += t.stats[stat];
        for (const int effect : t.effects) {
            // With 8 steps to a category, effect 42 is category 5, step 3 and adds 3 halves, while
            // effect 10 is category 1, step 3 and adds 6.
            const auto category = static_cast<std::size_t>(effect / ChestRules::effect_steps);
            const int step = effect % ChestRules::effect_steps + 1;
            // Damage reduction counts half a percent a step, the others a whole one.
            bonus.half_percents[category] += category == 5 ? step : 2 * step;
        }
    }
    return bonus;
}

}  // namespace pq::server
