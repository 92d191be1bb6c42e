#pragma once

#include "economy/ad_allowance.hpp"
#include "economy/cities/feature.hpp"
#include "economy/label_pushes.hpp"
#include "economy/mines/feature.hpp"
#include "economy/quests/feature.hpp"
#include "economy/skins/feature.hpp"
#include "economy/timers/feature.hpp"
#include "heroes/feature.hpp"

namespace pq::economy {

/// The modules of the economy, made in the order they depend on one another.
struct Feature {
    Feature(app::denglu& controller, heroes::Feature& heroes)
        : label_pushes(controller),
          ad_allowance(controller),
          quests(controller, heroes.equipment),
          cities(controller),
          timers(controller),
          mines(controller, timers.board),
          skins(controller) {}

    LabelPushes label_pushes;
    AdAllowance ad_allowance;
    quests::Feature quests;
    cities::Feature cities;
    timers::Feature timers;
    mines::Feature mines;
    skins::Feature skins;
};

}  // namespace pq::economy
