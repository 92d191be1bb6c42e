#pragma once

#include <memory>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"

namespace pq::battle {

/// A fallen fighter fades out where it stands. Started by the landing that takes its
/// health to zero; stopped by a new battlefield.
class jianyin final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "jianyin";
    static constexpr float step = 0.03f;  ///< opacity lost per frame
    static constexpr int fading = 1;
    static constexpr int idle = -1;

    engine::Node* but = nullptr;  ///< the control that fades: the slot itself
    int js = idle;                ///< `fading` or `idle`

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    void attach(engine::Node& owner, engine::Clock& clock) override;

    /// One rendered frame.
    void Update();

private:
    engine::Clock::Subscription frame_;
};

/// Completes a fade: a control left part-way faded keeps fading, and one that reached
/// nothing stops taking taps as well.
class dead final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "dead";
    static constexpr float step = 0.01f;

    engine::Node* ima = nullptr;  ///< the control whose fade it completes: the node it sits on

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    void attach(engine::Node& owner, engine::Clock& clock) override;

    /// One rendered frame.
    void Update();

private:
    engine::Clock::Subscription frame_;
};

}  // namespace pq::battle
