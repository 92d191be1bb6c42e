#pragma once

#include "engine/scene_loader.hpp"

namespace pq::ui {

/// Registers the behaviours of the presentation layer that scene files may name
/// ("text_dis"), none of which takes parameters.
void add_behaviours(engine::BehaviourFactory& factory);

}  // namespace pq::ui
