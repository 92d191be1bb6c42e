#pragma once

#include "engine/scene_loader.hpp"

namespace pq::ui {

/// Registers the behaviours of the presentation layer that scene files may name: the
/// notice's "text_dis" and the effects ("CameraShaker", "FlyControl", "UICurrencyCollect",
/// "chufa"), which take no parameters, and "FillValueNumber", which names its image's node.
void add_behaviours(engine::BehaviourFactory& factory);

}  // namespace pq::ui
