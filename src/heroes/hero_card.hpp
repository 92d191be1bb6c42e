#pragma once

#include "engine/node.hpp"
#include "model/records.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// A hero shown on a card (the detail, the star-up hero, a material slot): image 2 the
/// portrait, label 0 the name, label 1 the stars. A kind outside the name table leaves
/// the name as it was.
void fill_hero_card(const app::denglu& controller, engine::Node& card, const model::juese& hero);

}  // namespace pq::heroes
