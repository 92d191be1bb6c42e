#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"
#include "engine/geometry.hpp"
#include "engine/tween.hpp"

namespace pq::ui::effects {

/// One coin of a stream: it swerves to a point near where it was made, then curves to the
/// target while it fades, and is destroyed.
class UICurrencyCollect final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "UICurrencyCollect";

    float t1 = 0.6f;  ///< seconds of the swerve
    float t2 = 0.2f;  ///< seconds of the flight to the target
    engine::Vec2 _startPos1;  ///< the swerve's end, world position
    engine::Vec2 _endPos;     ///< the target, world position
    float cg = 1.0f;          ///< the coin's group opacity when it started

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    void attach(engine::Node& owner, engine::Clock& clock) override;

    void SetFlyParam(float mTime);
    /// Lays out the coin's flight on `tweener`; `seed` (1 to 999) seeds its own generator.
    void InitAnimation(engine::Node& tartgePosFinal, engine::Tweener& tweener, std::uint32_t seed);

private:
    std::mt19937 random_;
};

/// A stream of coins to a target, started by setting `strr` to 1: `num` copies of `Coin`
/// made inside this node at (`xx`, `yy`), each flown by its UICurrencyCollect.
///
/// Every node of our scene is a UI element, so the coins always start inside this node;
/// there is no world object that would need a canvas of its own to draw them on.
class CoinEffectMgr final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "CoinEffectMgr";

    engine::Node* Coin = nullptr;       ///< the coin template
    std::int32_t num = 0;
    engine::Node* targetPos = nullptr;  ///< where they fly
    float time = 1.0f;                  ///< stretches both parts of every flight
    std::int32_t strr = -1;             ///< set to 1 to start a stream
    std::int32_t xx = 0, yy = 0;        ///< where the coins start, inside this node

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    void attach(engine::Node& owner, engine::Clock& clock) override;

    /// One frame: starts a stream when `strr` is 1.
    void Update();
    void StartEffect();

    engine::Tweener& tweener() { return tweener_; }
    void seed(std::uint32_t value) { random_.seed(value); }

private:
    engine::Tweener tweener_;
    engine::Clock::Subscription frame_;
    engine::Clock::Subscription tweens_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace pq::ui::effects
