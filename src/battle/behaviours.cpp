/*
 * Hands the fighter slots' behaviour types to the factory, so that a scene loaded with it can
 * create them.
 */
#include "battle/behaviours.hpp"

#include "battle/damage_numbers.hpp"
#include "battle/death_fade.hpp"
#include "battle/hit_pulse.hpp"

namespace pq::battle {

void add_behaviours(engine::BehaviourFactory& factory) {
    factory.add_parameterless<sh_pp2>();
    factory.add_parameterless<hong_bai>();
    factory.add_parameterless<jianyin>();
    factory.add_parameterless<dead>();
}

}  // namespace pq::battle
