/*
 * Reads the backpack item names and the attribute fruit settings into an ItemRules. The number of
 * names read becomes kind_count, which bounds item kinds in rewards.
 */
#include "server/content/item_rules.hpp"

namespace pq::server::content {

ItemRules parse_item_rules(const Entry& root) {
    ItemRules rules;
    // A name's position is its item kind, so inserting one in the middle renumbers those after it.
    for (const Entry& name : root.list("kinds", 1, 64)) rules.names.push_back(name.as_text());
    rules.max_stack = root.integer("max_stack", 1, 2'000'000'000);
    const Entry fruits = root.child("fruits");
    const auto names = fruits.list("names", attribute_count, attribute_count);
    for (std::size_t i = 0; i < names.size(); ++i) rules.fruit_names[i] = names[i].as_text();
    rules.fruit_attribute_per_raise = static_cast<int>(fruits.integer("attribute_per_raise", 1, 100000));
    rules.fruit_suggested_price = fruits.integer("suggested_price", 1, 1'000'000'000);
    fruits.done();
    root.done();
    return rules;
}

}  // namespace pq::server::content
