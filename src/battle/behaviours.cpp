#include "battle/behaviours.hpp"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/damage_numbers.hpp"
#include "battle/death_fade.hpp"
#include "battle/hit_pulse.hpp"

namespace pq::battle {

namespace {

template <class B>
void add_plain(engine::BehaviourFactory& factory) {
    factory.add(std::string(B::type_name), [](const nlohmann::json& params) -> std::unique_ptr<engine::Behaviour> {
        if (!params.is_object() || !params.empty()) throw std::invalid_argument("takes no parameters, give {}");
        return std::make_unique<B>();
    });
}

}  // namespace

void add_behaviours(engine::BehaviourFactory& factory) {
    add_plain<sh_pp2>(factory);
    add_plain<hong_bai>(factory);
    add_plain<jianyin>(factory);
    add_plain<dead>(factory);
}

}  // namespace pq::battle
