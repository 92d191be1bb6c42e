/*
 * Builds the territory and the two dialogs that work on its selection, as one object.
 */
#pragma once

#include "economy/cities/city_detail.hpp"
#include "economy/cities/city_founding.hpp"
#include "economy/cities/territory.hpp"

namespace pq::economy::cities {

/// The territory and its cities.
struct Feature {
    explicit Feature(app::denglu& controller)
        : territory(controller), detail(controller, territory), founding(controller, territory) {}

    // Must stay the first member: members are constructed in declaration order, and the other two
    // take a reference to it.
    Territory territory;
    CityDetail detail;
    CityFounding founding;
};

}  // namespace pq::economy::cities
