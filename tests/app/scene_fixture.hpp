#pragma once

#include <memory>
#include <string>

#include "engine/clock.hpp"
#include "engine/scene.hpp"
#include "engine/scene_loader.hpp"

namespace pq::app::test_support {

/// Loads a shipped scene with the real loader. Behaviours that other modules register are
/// replaced by inert stand-ins, so the scene's structure is what is under test.
class SceneFixture {
public:
    explicit SceneFixture(const std::string& name);

    engine::Scene& scene() { return *scene_; }

private:
    engine::Clock clock_;
    engine::BehaviourFactory behaviours_;
    std::unique_ptr<engine::Scene> scene_;
};

/// Shows `node` and every ancestor and hides every other panel of the canvas, as if
/// `node` were the only thing open on screen.
void show_alone(engine::Scene& scene, engine::Node& node);

}  // namespace pq::app::test_support
