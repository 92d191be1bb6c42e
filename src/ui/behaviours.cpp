#include "ui/behaviours.hpp"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/effects/camera_shaker.hpp"
#include "ui/effects/chufa.hpp"
#include "ui/effects/coin_burst.hpp"
#include "ui/effects/coin_stream.hpp"
#include "ui/effects/fill_value_number.hpp"
#include "ui/text_dis.hpp"

namespace pq::ui {

void add_behaviours(engine::BehaviourFactory& factory) {
    factory.add_parameterless<text_dis>();
    factory.add_parameterless<effects::CameraShaker>();
    factory.add_parameterless<effects::FlyControl>();
    factory.add_parameterless<effects::UICurrencyCollect>();
    factory.add_parameterless<effects::chufa>();
    factory.add(std::string(effects::FillValueNumber::type_name),
                [](const nlohmann::json& params) -> std::unique_ptr<engine::Behaviour> {
                    if (!params.is_object() || params.size() != 1 || !params.contains("target") ||
                        !params["target"].is_string())
                        throw std::invalid_argument("takes the image's node name, give {\"target\": \"name\"}");
                    auto fill = std::make_unique<effects::FillValueNumber>();
                    fill->target_name = params["target"].get<std::string>();
                    return fill;
                });
}

}  // namespace pq::ui
