#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"

namespace pq::ui::effects {

/// Writes an image's fill as a whole percentage, without the sign, into the label of its
/// own node, every frame: a fill of 0.456 reads "46".
class FillValueNumber final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "FillValueNumber";

    engine::Node* TargetImage = nullptr;  ///< the node whose image's fill is shown
    /// Scene files name the target node; it is looked up from the root on the first frame.
    std::string target_name;

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    void attach(engine::Node& owner, engine::Clock& clock) override;

    void Update();

private:
    engine::Clock::Subscription frame_;
};

/// "46" for 0.456: the fill times 100, rounded, no decimals.
std::string fill_percent(float fill_amount);

}  // namespace pq::ui::effects
