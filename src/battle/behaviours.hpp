#pragma once

#include "engine/scene_loader.hpp"

namespace pq::battle {

/// Registers the fighter slots' behaviours that scene files may name ("sh_pp2",
/// "hong_bai", "jianyin", "dead"), none of which takes parameters.
void add_behaviours(engine::BehaviourFactory& factory);

}  // namespace pq::battle
