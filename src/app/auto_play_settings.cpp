#include "app/auto_play_settings.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "net/wire.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

namespace {

/// One setting: its preference key (also the name of its `globe` integer), the integer,
/// the caption whose input field holds it, and its default.
struct Entry {
    std::string_view key;
    int model::globe::*value;
    const engine::ControlId* field;
    int fallback;
};

constexpr int eight = AutoPlaySettings::default_threshold;
constexpr int never = AutoPlaySettings::never;
using model::globe;

/// In the order they are loaded.
constexpr std::array<Entry, 10> load_order{{
    {"sz_atk", &globe::sz_atk, &sz_atk_setting, eight},
    {"sz_hp", &globe::sz_hp, &sz_hp_setting, eight},
    {"sz_sudu", &globe::sz_sudu, &sz_sudu_setting, eight},
    {"sz_mat", &globe::sz_mat, &sz_mat_setting, eight},
    {"sz_def", &globe::sz_def, &sz_def_setting, eight},
    {"sz_mianshang", &globe::sz_mianshang, &sz_mianshang_setting, eight},
    {"sz_fabao", &globe::sz_fabao, &sz_fabao_setting, eight},
    {"sz_fanji", &globe::sz_fanji, &sz_fanji_setting, eight},
    {"sz_bx", &globe::sz_bx, &sz_bx_setting, never},
    {"sz_fq", &globe::sz_fq, &sz_fq_setting, never},
}};

/// In the order they are saved: the order of their fields on the panel.
constexpr std::array<Entry, 10> save_order{{
    load_order[0], load_order[2], load_order[1], load_order[3], load_order[4],
    load_order[5], load_order[6], load_order[7], load_order[8], load_order[9],
}};

}  // namespace

AutoPlaySettings::AutoPlaySettings(denglu& controller) : controller_(controller) {
    controller_.wiring.at(WiringStep::arry_button3, [this] {
        controller_.on_click(settings_button, [this] {
            ui::Xianshi_dis(controller_.at(settings_panel), 1);
            op_shezhi();
        });
        controller_.on_click(settings_save_button, [this] {
            ui::Xianshi_dis(controller_.at(settings_panel), 0);
            sa_shezhi();
        });
        controller_.on_click(settings_panel, [this] { ui::Xianshi_dis(controller_.at(settings_panel), 0); });
    });
}

void AutoPlaySettings::op_shezhi() {
    engine::Preferences& preferences = controller_.device.preferences;
    for (const Entry& entry : load_order) {
        int& value = controller_.globe.*entry.value;
        if (preferences.has_key(entry.key)) {
            value = preferences.get_int(entry.key, entry.fallback);
        } else {
            value = entry.fallback;
            preferences.set_int(entry.key, value);
        }
        controller_.input(*entry.field).text = net::render_int(value);
    }
    preferences.save();
}

std::string AutoPlaySettings::not_a_number_notice(const engine::ControlId& setting) const {
    // The caption names the field as the player reads it; its hint in brackets is not part
    // of the name ("攻击特效保留等级(1-8)" is the field "攻击特效保留等级").
    const engine::Text* caption = controller_.at(setting).text_in(0);
    std::string_view name = caption ? std::string_view(caption->text) : std::string_view(setting.name);
    for (const std::string_view bracket : {"(", "（"}) name = name.substr(0, name.find(bracket));
    return std::string(name) + std::string(not_a_number);
}

bool AutoPlaySettings::sa_shezhi() {
    engine::Preferences& preferences = controller_.device.preferences;
    for (const Entry& entry : save_order) {
        const std::string& typed = controller_.input(*entry.field).text;
        int value = 0;
        if (!net::parse_int(typed, value)) {
            controller_.text_dis_f(not_a_number_notice(*entry.field));
            return false;
        }
        controller_.globe.*entry.value = value;
        preferences.set_int(entry.key, value);
    }
    preferences.save();
    return true;
}

std::optional<std::array<int, 8>> AutoPlaySettings::typed_thresholds() const {
    // The save order puts the eight thresholds first, in category order.
    std::array<int, 8> thresholds{};
    for (std::size_t k = 0; k < thresholds.size(); ++k) {
        const engine::ControlId& field = *save_order[k].field;
        if (!net::parse_int(controller_.input(field).text, thresholds[k])) {
            controller_.text_dis_f(not_a_number_notice(field));
            return std::nullopt;
        }
    }
    return thresholds;
}

void AutoPlaySettings::guanbi_ziddong() {
    controller_.globe.sz_bx = never;
    controller_.globe.sz_fq = never;
}

}  // namespace pq::app
