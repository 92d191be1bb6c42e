#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"
#include "engine/geometry.hpp"
#include "engine/tween.hpp"

namespace pq::ui::effects {

/// One coin of a burst: it jumps a little way from where it was made, then flies to the
/// target, fades and is destroyed.
class FlyControl final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "FlyControl";

    engine::Vec2 endpos, startpos, vec1, vec2;  ///< world positions
    engine::Node* coin = nullptr;               ///< the node it moves: its own

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override { return std::make_unique<FlyControl>(); }
    void attach(engine::Node& owner, engine::Clock&) override { coin = &owner; }

    /// The jump: to a point up to half a world unit away on each axis, in 0.1 s.
    void FlyCoinOne(engine::Tweener& tweener, std::mt19937& random);
    /// The flight: to `targetPos` in 0.1 s; the picture fades from 0.3 s to 0.6 s after the
    /// call and the coin is destroyed at 0.61 s.
    void FlyCoinTwo(engine::Node& targetPos, engine::Tweener& tweener);
};

/// A burst of coins that fly one by one to a target (`CoinEffectShow`, and the R key in
/// any frame). The coins are copies of `Coin` made inside this node; each needs a
/// FlyControl to fly.
class CoinEffect final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "CoinEffect";

    engine::Node* Coin = nullptr;       ///< the coin template
    std::int32_t num = 0;               ///< coins per burst
    engine::Node* targetPos = nullptr;  ///< where they fly
    float time = 1.0f;
    std::int32_t childnum = 0;
    std::vector<FlyControl*> ts;        ///< coins still waiting to fly
    /// Scene files name the template and the target; they are looked up from the root at
    /// the first burst.
    std::string coin_name, target_name;

    /// The key that bursts the coins: R.
    static constexpr int burst_key = 114;

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    void attach(engine::Node& owner, engine::Clock& clock) override;

    /// The burst, then the collect sequence. Without a template or a target it does nothing.
    void CoinEffectShow();

    engine::Tweener& tweener() { return tweener_; }
    void seed(std::uint32_t value) { random_.seed(value); }

private:
    void collect();
    void find_named();

    engine::Tweener tweener_;
    engine::Clock::Subscription frame_;
    engine::Clock::Subscription key_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace pq::ui::effects
