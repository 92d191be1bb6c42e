/*
 * Builds behaviours from the names and JSON parameters found in scene files. Registration pairs
 * each type name with a maker; those with parameters check the whole shape of the JSON first and
 * throw std::invalid_argument with the expected form when it does not fit. A maker returns a
 * configured behaviour that is not yet attached to a node.
 */
#include "ui/behaviours.hpp"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/effects/camera_shaker.hpp"
#include "ui/effects/chufa.hpp"
#include "ui/effects/coin_burst.hpp"
#include "ui/effects/coin_stream.hpp"
#include "ui/effects/fill_value_number.hpp"
#include "ui/effects/text_gradient.hpp"
#include "ui/text_dis.hpp"

namespace pq::ui {

namespace {

/// {"coin": "template node", "num": coins, "target": "node they fly to"}.
std::unique_ptr<engine::Behaviour> make_coin_burst(const nlohmann::json& params) {
    // Reads a required node name; the exception names the key that is missing or not a string.
    const auto text = [&](const char* key) {
        if (!params.contains(key) || !params[key].is_string())
            throw std::invalid_argument(std::string("needs \"") + key + "\", a node name");
        return params[key].get<std::string>();
    };
    // The order of the tests matters: the object test and contains come before the lookups,
    // because indexing a const JSON object with a missing key is undefined. Exactly three entries,
    // with all three keys required here or by text below, leaves no room for a misspelt or extra
    // key.
    if (!params.is_object() || params.size() != 3 || !params.contains("num") || !params["num"].is_number_integer() ||
        params["num"].get<int>() < 0 || params["num"].get<int>() > 100)
        throw std::invalid_argument("takes {\"coin\": name, \"num\": 0 to 100, \"target\": name}");
    auto burst = std::make_unique<effects::CoinEffect>();
    burst->coin_name = text("coin");
    burst->target_name = text("target");
    burst->num = params["num"].get<int>();
    return burst;
}

/// "#RRGGBB" or "#RRGGBBAA".
effects::Color32 hex_colour(const nlohmann::json& value, const char* key) {
    // A value that is not a string becomes empty text, which fails the length test below and so
    // gets the same message as a malformed colour.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    // Converts the two digits starting at this position. Call it only after the checks below have
    // passed, since std::stoi throws on text that does not start with a digit.
    const auto hex = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    // The search starts at 1 to skip the leading #, which is tested separately.
    const bool digits = text.size() > 1 && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || !digits)
        throw std::invalid_argument(std::string("\"") + key + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    // "#FF8000" gives 255, 128, 0 and the default alpha 255, fully opaque; "#FF800080" gives the
    // same colour with alpha 128.
    return {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : std::uint8_t{255}};
}

/// {"top": colour, "bottom": colour, "center": 0 to 1}.
std::unique_ptr<engine::Behaviour> make_text_gradient(const nlohmann::json& params) {
    // Both ends of the range are accepted, and is_number lets a scene write 0 or 1 without a
    // decimal point.
    if (!params.is_object() || params.size() != 3 || !params.contains("top") || !params.contains("bottom") ||
        !params.contains("center") || !params["center"].is_number() || params["center"].get<double>() < 0 ||
        params["center"].get<double>() > 1)
        throw std::invalid_argument("takes {\"top\": \"#RRGGBB\", \"bottom\": \"#RRGGBB\", \"center\": 0 to 1}");
    effects::UICustomTextGradient gradient;
    gradient.topColor = hex_colour(params["top"], "top");
    gradient.bottomColor = hex_colour(params["bottom"], "bottom");
    gradient.center = params["center"].get<float>();
    return std::make_unique<effects::TextGradientBehaviour>(gradient);
}

}  // namespace

void add_behaviours(engine::BehaviourFactory& factory) {
    factory.add_parameterless<text_dis>();
    factory.add_parameterless<effects::CameraShaker>();
    factory.add_parameterless<effects::FlyControl>();
    factory.add_parameterless<effects::UICurrencyCollect>();
    factory.add_parameterless<effects::chufa>();
    factory.add(std::string(effects::CoinEffect::type_name), make_coin_burst);
    factory.add(std::string(effects::TextGradientBehaviour::type_name), make_text_gradient);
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
