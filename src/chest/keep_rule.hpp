#pragma once

#include <array>

#include "model/treasure_item.hpp"

namespace pq::model {
struct globe;
}

namespace pq::chest {

/// The lowest step worth keeping for each effect category, in category order (attack,
/// speed, health, spell damage, defence, damage reduction, magic burst, counterattack).
using Thresholds = std::array<int, model::effect_categories>;

/// The thresholds as the settings panel saved them.
Thresholds thresholds_of(const model::globe& globe);

/// True when one of the item's effects reaches its category's threshold. Effects outside
/// every category never do.
bool worth_keeping(const model::TreasureItem& item, const Thresholds& thresholds);

}  // namespace pq::chest
