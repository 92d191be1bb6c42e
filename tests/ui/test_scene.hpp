#pragma once

#include <memory>

#include "engine/scene_loader.hpp"
#include "ui/behaviours.hpp"

namespace pq::test {

/// The shipped test scene, with the presentation layer's behaviours.
struct TestScene {
    TestScene() {
        ui::add_behaviours(behaviours);
        scene = engine::SceneLoader(std::string(PQ_ASSET_DIR) + "/scenes", behaviours).load("test", clock);
    }

    engine::Node& at(engine::Control control) const { return scene->at(control); }

    engine::Clock clock;
    engine::BehaviourFactory behaviours;
    std::unique_ptr<engine::Scene> scene;
};

}  // namespace pq::test
