#pragma once

#include <string>
#include <vector>

#include "chest/keep_rule.hpp"

namespace pq::app {
class denglu;
}

namespace pq::chest {

class ChestHistory;

/// Tries the thresholds typed on the settings panel, before they are saved, on the last
/// treasures the chest gave: how many the rule would keep, and which, with the effects
/// that keep them.
class RuleDryRun {
public:
    /// Beyond this many kept items the list says how many more there are.
    static constexpr std::size_t listed_items = 20;

    RuleDryRun(app::denglu& controller, const ChestHistory& history);

    /// The settings panel's dry-run button.
    void run();

private:
    app::denglu& controller_;
    const ChestHistory& history_;
};

/// "[传奇] [坤] Lv:15 反击增加:8%": the item and the effects that reach their threshold.
std::string kept_line(const model::TreasureItem& item, const Thresholds& thresholds);

}  // namespace pq::chest
