#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"
#include "engine/geometry.hpp"

namespace pq::ui {

/// The timeline of a floating notice, in fixed ticks.
struct NoticeTimeline {
    static constexpr engine::Vec2 start{0.0f, 80.0f};  ///< where a notice appears in its container
    static constexpr float rise_per_tick = 5.0f;
    static constexpr std::int32_t hold_from = 79;      ///< from this count on it stands still
    static constexpr std::int32_t vanish_from = 119;   ///< and from this one it disappears
};

/// Drives one floating notice on the fixed tick: while its text control `tt_dis` is shown
/// it rises 5 units a tick, holds still from count 79 and hides itself at 119, resetting
/// the count `jc` to 0 so the entry is free again. A hidden entry is left alone.
class text_dis final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "text_dis";

    engine::Node* tt_dis = nullptr;  ///< the notice this drives: the node it sits on
    std::int32_t jc = 0;              ///< ticks since the notice appeared; 0 when free

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    void attach(engine::Node& owner, engine::Clock& clock) override;

    /// One fixed tick.
    void FixedUpdate();

private:
    engine::Clock::Subscription tick_;
};

}  // namespace pq::ui
