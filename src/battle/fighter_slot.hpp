#pragma once

#include <string_view>

#include "battle/damage_numbers.hpp"
#include "battle/death_fade.hpp"
#include "battle/hit_pulse.hpp"
#include "engine/components.hpp"
#include "engine/node.hpp"

namespace pq::battle {

/// The parts of one fighter slot the battle writes, by their depth-first positions: label 0
/// the name, image 1 the figure, image 2 the plate behind the name, image 4 the health
/// bar, image 6 the effect layer, and
/// the slot's own components. A slot that lacks one is a broken scene: the lookups throw
/// std::logic_error naming the slot.
class FighterSlot {
public:
    static constexpr std::size_t name_label = 0;
    static constexpr std::size_t figure_image = 1;
    static constexpr std::size_t plate_image = 2;
    static constexpr std::size_t health_image = 4;
    static constexpr std::size_t effect_image = 6;

    /// Figure states (`zt`): 1 plays the attack. Effect states: 1 struck, 2 healed.
    static constexpr int attack = 1;
    static constexpr int struck = 1;
    static constexpr int healed = 2;

    explicit FighterSlot(engine::Node& slot) : slot_(slot) {}

    engine::Node& node() const { return slot_; }
    engine::Text& name() const;
    engine::Image& plate() const;
    engine::Animator& figure() const;
    engine::Animator& effect() const;
    /// Sets the health bar; the fraction is kept between 0 and 1.
    void set_health(float fraction) const;
    float health() const;

    sh_pp2& numbers() const;
    hong_bai& pulse() const;
    jianyin& fade() const;

private:
    engine::Node& slot_;
};

}  // namespace pq::battle
