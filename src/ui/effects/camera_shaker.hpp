#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"
#include "engine/geometry.hpp"

namespace pq::ui::effects {

/// Shakes its node for 50 frames once `isEnable` is set: every frame the node stands at its
/// rest position plus a random offset whose bound grows with the shake clock `timeCount`
/// (seconds, capped at `addDegreeTime`). The clock is not reset when a shake ends, so a
/// later shake starts as strong as the last one ended. On the frame after the last it
/// stands at rest again.
class CameraShaker final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "CameraShaker";
    static constexpr std::int32_t frames_per_shake = 50;

    bool isEnable = false;                      ///< a shake is running
    engine::Vec2 shakedegree{0.1f, 0.1f};       ///< bound of the offset per second of shake, world units
    float addDegreeTime = 2.0f;                 ///< cap of the shake clock
    engine::Vec2 originPosition;                ///< the rest position, taken when it starts
    float timeCount = 0.0f;                     ///< the shake clock, seconds
    std::int32_t jc = 0;                        ///< frames shaken so far

    /// Runs when a shake ends (the chest shows its comparison then).
    std::function<void()> on_shake_end;

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    void attach(engine::Node& owner, engine::Clock& clock) override;

    /// One frame of `seconds`.
    void Update(float seconds);
    /// Makes the offsets repeatable (tests).
    void seed(std::uint32_t value) { random_.seed(value); }

private:
    /// A uniform number from -bound to bound, both ends included.
    float spread(float bound);

    engine::Clock::Subscription frame_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace pq::ui::effects
