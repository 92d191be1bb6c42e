#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/content/content_reader.hpp"
#include "server/content/stats.hpp"

namespace pq::server::content {

/// Backpack items and attribute fruits (items.json).
struct ItemRules {
    std::vector<std::string> names;       ///< by item kind; the client's table has 17
    std::int64_t max_stack = 999'999'999; ///< the client reads counts as 32-bit numbers
    std::array<std::string, attribute_count> fruit_names;
    /// Attribute gained by each raise; raise n (from 0) eats n + 1 fruits.
    int fruit_attribute_per_raise = 10;
    std::int64_t fruit_suggested_price = 100;  ///< put into the fruit panel's price field

    int kind_count() const { return static_cast<int>(names.size()); }
    bool is_kind(std::int64_t kind) const { return kind >= 0 && kind < kind_count(); }
};

ItemRules parse_item_rules(const Entry& root);

}  // namespace pq::server::content
