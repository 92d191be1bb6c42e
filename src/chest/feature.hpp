#pragma once

#include "chest/chest_actions.hpp"
#include "chest/chest_history.hpp"
#include "chest/comparison.hpp"
#include "chest/countdowns.hpp"
#include "chest/drop_rates.hpp"
#include "chest/dry_run.hpp"
#include "chest/recycle.hpp"
#include "chest/undo_bin.hpp"

namespace pq::chest {

/// The treasure chest's modules; each adds its replies and its wiring as it is made.
struct Feature {
    explicit Feature(app::denglu& controller)
        : countdowns(controller),
          comparison(controller, countdowns, history),
          actions(controller),
          drop_rates(controller),
          recycle(controller),
          dry_run(controller, history),
          undo_bin(controller) {}

    ChestHistory history;  // first: the comparison fills it
    Countdowns countdowns;
    Comparison comparison;
    ChestActions actions;
    DropRates drop_rates;
    Recycle recycle;
    RuleDryRun dry_run;
    UndoBin undo_bin;
};

}  // namespace pq::chest
