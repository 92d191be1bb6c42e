#pragma once

#include "chest/chest_actions.hpp"
#include "chest/comparison.hpp"
#include "chest/countdowns.hpp"
#include "chest/drop_rates.hpp"
#include "chest/recycle.hpp"

namespace pq::chest {

/// The treasure chest's modules; each adds its replies and its wiring as it is made.
struct Feature {
    explicit Feature(app::denglu& controller)
        : countdowns(controller),
          comparison(controller, countdowns),
          actions(controller),
          drop_rates(controller),
          recycle(controller) {}

    Countdowns countdowns;
    Comparison comparison;
    ChestActions actions;
    DropRates drop_rates;
    Recycle recycle;
};

}  // namespace pq::chest
