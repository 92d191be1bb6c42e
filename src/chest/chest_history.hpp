#pragma once

#include <cstddef>
#include <deque>

#include "model/treasure_item.hpp"

namespace pq::chest {

/// The treasures the chest gave in this run, newest last, as far back as a dry run of the
/// keep rule looks.
class ChestHistory {
public:
    static constexpr std::size_t kept_items = 50;

    void remember(model::TreasureItem item) {
        items_.push_back(std::move(item));
        if (items_.size() > kept_items) items_.pop_front();
    }

    const std::deque<model::TreasureItem>& items() const { return items_; }

private:
    std::deque<model::TreasureItem> items_;
};

}  // namespace pq::chest
