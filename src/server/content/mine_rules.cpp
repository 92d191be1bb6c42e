/*
 * Reads the rules of the mine view and the spirit fields, including what each kind of slot yields.
 * Harvests go through the same reward parser as quests, so they take the same keys and need the
 * item rules loaded first.
 */
#include "server/content/mine_rules.hpp"

namespace pq::server::content {

MineRules parse_mine_rules(const Entry& root, const ItemRules& items) {
    // Counts a leap year, 31622400 seconds, as the longest wait allowed.
    constexpr std::int64_t year = 366 * 24 * 3600;
    MineRules rules;
    rules.unlock_level = static_cast<int>(root.integer("unlock_level", 1, 10000));
    rules.fields = static_cast<int>(root.integer("fields", 1, 80));
    rules.slots_per_view = static_cast<int>(root.integer("slots_per_view", 1, 20));
    // The mines must fit in one view, so slots_per_view has to be read before this line.
    rules.mines = static_cast<int>(root.integer("mines", 1, rules.slots_per_view));
    rules.maturing_seconds = root.integer("maturing_seconds", 0, year);
    rules.occupy_cooldown_seconds = root.integer("occupy_cooldown_seconds", 0, year);
    rules.protection_seconds = root.integer("protection_seconds", 0, year);
    rules.max_held = static_cast<int>(root.integer("max_held", 1, 1000));
    rules.occupant_figure = static_cast<int>(root.integer("occupant_figure", 0, 9999));
    rules.search_gold = root.integer("search_gold", 0, huge);
    rules.develop_gold = root.integer("develop_gold", 0, huge);
    rules.mine_name = root.text("mine_name");
    rules.field_name = root.text("field_name");
    const auto kinds = root.list("kinds", MineRules::kind_count, MineRules::kind_count);
    int total = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        rules.kind_weights[k] = static_cast<int>(kinds[k].integer("weight", 0, 1'000'000));
        total += rules.kind_weights[k];
        // parse_reward finishes the harvest entry itself; only the kind around it is left to close
        // here.
        rules.harvest[k] = parse_reward(kinds[k].child("harvest"), items);
        kinds[k].done();
    }
    // A kind may have weight 0, but not all three.
    if (total == 0) root.child("kinds").fail("needs a kind of weight above 0");
    root.done();
    return rules;
}

}  // namespace pq::server::content
