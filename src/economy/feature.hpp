#pragma once

#include "economy/ad_allowance.hpp"
#include "economy/label_pushes.hpp"

namespace pq::economy {

/// The modules of the economy, made in the order they depend on one another.
struct Feature {
    explicit Feature(app::denglu& controller) : label_pushes(controller), ad_allowance(controller) {}

    LabelPushes label_pushes;
    AdAllowance ad_allowance;
};

}  // namespace pq::economy
