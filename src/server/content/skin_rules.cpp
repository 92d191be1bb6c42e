/*
 * Reads the skin settings into SkinRules: limits, gold prices, devour percents and one roll range
 * per attribute kind. Ranges are read minimum first, and that minimum becomes the lower bound for
 * the maximum.
 */
#include "server/content/skin_rules.hpp"

namespace pq::server::content {

namespace {
// The order must match SkinRules::kind_stats, because the position here is also the index into
// `rolls`. It differs from the order of the Stat enum, so the two can't be swapped.
constexpr std::array<std::string_view, SkinRules::attribute_kinds> roll_keys{"speed", "health", "attack", "magic",
                                                                              "defence"};
}  // namespace

SkinRules parse_skin_rules(const Entry& root) {
    SkinRules rules;
    rules.unlock_level = static_cast<int>(root.integer("unlock_level", 1, 10000));
    rules.max_skins = static_cast<int>(root.integer("max_skins", 1, 20));
    // The lower bound of 5 leaves room for at least one entry of each kind.
    rules.max_entries = static_cast<int>(root.integer("max_entries", SkinRules::attribute_kinds, 100));
    rules.make_gold = root.integer("make_gold", 0, huge);
    rules.reroll_gold = root.integer("reroll_gold", 0, huge);
    rules.devour_gold = root.integer("devour_gold", 0, huge);
    const Entry devour = root.child("devour_percent");
    rules.devour_percent_min = static_cast<int>(devour.integer("min", 0, 100));
    rules.devour_percent_max = static_cast<int>(devour.integer("max", rules.devour_percent_min, 100));
    devour.done();
    rules.default_name = root.text("default_name");
    const Entry rolls = root.child("rolls");
    for (std::size_t k = 0; k < roll_keys.size(); ++k) {
        const Entry roll = rolls.child(roll_keys[k]);
        rules.rolls[k].min = roll.integer("min", 0, huge);
        // Equal bounds are allowed and give a fixed roll: min 10 accepts a max of 10 or more.
        rules.rolls[k].max = roll.integer("max", rules.rolls[k].min, huge);
        roll.done();
    }
    rolls.done();
    rules.level_percent = static_cast<int>(root.integer("level_percent", 0, 1000));
    root.done();
    return rules;
}

}  // namespace pq::server::content
