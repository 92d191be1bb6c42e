/*
 * Displaces a node by a fresh random offset on each frame of a shake and puts it back at its rest
 * position on frames without one. Attaching records that position and subscribes to the clock, so
 * from then on this code sets the node's position every frame.
 */
#include "ui/effects/camera_shaker.hpp"

#include <cmath>
#include <limits>

#include "engine/node.hpp"
#include "ui/effects/world_units.hpp"

namespace pq::ui::effects {

// Copies only the two settings; the rest position, the shake's progress and on_shake_end stay with
// the original.
std::unique_ptr<engine::Behaviour> CameraShaker::clone() const {
    auto copy = std::make_unique<CameraShaker>();
    copy->shakedegree = shakedegree;
    copy->addDegreeTime = addDegreeTime;
    return copy;
}

void CameraShaker::attach(engine::Node& owner, engine::Clock& clock) {
    originPosition = owner.position;
    frame_ = clock.on_frame([this, &clock] { Update(clock.frame_seconds()); });
}

float CameraShaker::spread(float bound) {
    bound = std::abs(bound);
    // The distribution leaves out its upper end, so the next float above is passed to include
    // bound itself; this also keeps the range from being empty when bound is 0.
    std::uniform_real_distribution<float> pick(-bound, std::nextafter(bound, std::numeric_limits<float>::max()));
    return pick(random_);
}

void CameraShaker::Update(float seconds) {
    engine::Node& node = *owner();
    if (!isEnable) {
        node.position = originPosition;
        return;
    }
    if (timeCount < addDegreeTime) timeCount += seconds;
    else timeCount = addDegreeTime;
    // With the default shakedegree of 0.1, half a second on the shake clock allows 0.05 world
    // units either way.
    const engine::Vec2 bound = shakedegree * timeCount * canvas_units_per_world_unit;
    node.position = originPosition + engine::Vec2{spread(bound.x), spread(bound.y)};
    if (++jc >= frames_per_shake) {
        isEnable = false;
        jc = 0;
        // Called after the flag and the counter are reset, so the callback can start another
        // shake.
        if (on_shake_end) on_shake_end();
    }
}

}  // namespace pq::ui::effects
