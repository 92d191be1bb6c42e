/*
 * Registers behaviours under their own type names, each with a creator that the factory can call
 * with the scene's parameters.
 */
#include "ui/behaviours.hpp"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/text_dis.hpp"

namespace pq::ui {

namespace {

// Even null is refused as parameters: an empty object is required, so a misplaced setting raises
// an error.
template <class B>
void add_plain(engine::BehaviourFactory& factory) {
    factory.add(std::string(B::type_name), [](const nlohmann::json& params) -> std::unique_ptr<engine::Behaviour> {
        if (!params.is_object() || !params.empty()) throw std::invalid_argument("takes no parameters, give {}");
        return std::make_unique<B>();
    });
}

}  // namespace

void add_behaviours(engine::BehaviourFactory& factory) { add_plain<text_dis>(factory); }

}  // namespace pq::ui
