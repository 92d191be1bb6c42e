#pragma once

#include <memory>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"

namespace pq::battle {

/// A struck fighter's figure swells and settles back over 30 frames. Striking it again
/// during a pulse does not restart the pulse.
class hong_bai final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "hong_bai";
    static constexpr std::string_view image_name = "figure";  ///< the node inside the slot that pulses
    static constexpr float pulse_frames = 30;

    engine::Node* ima2 = nullptr;  ///< the image that pulses
    float jc = 0;                  ///< frames into the pulse
    int tt = 0;                    ///< 1 while a pulse runs

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    /// Finds the figure inside the slot; a slot without one throws std::logic_error.
    void attach(engine::Node& owner, engine::Clock& clock) override;

    /// One rendered frame.
    void Update();

private:
    engine::Clock::Subscription frame_;
};

}  // namespace pq::battle
