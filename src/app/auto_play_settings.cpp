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
/// the caption whose input field holds it, its default, and the values the panel takes.
struct Entry {
    std::string_view key;
    int model::globe::*value;
    const engine::ControlId* field;
    int fallback;
    int lowest;
    int highest;
};

constexpr int eight = AutoPlaySettings::default_threshold;
constexpr int never = AutoPlaySettings::never;
// An effect's rank runs from 1 to 8, so a threshold outside that keeps everything or
// nothing; a countdown is whole seconds, 10000 meaning "never".
constexpr int lowest_rank = 1;
constexpr int second = 1;
using model::globe;

/// In the order they are loaded.
constexpr std::array<Entry, 10> load_order{{
    {"sz_atk", &globe::sz_atk, &sz_atk_setting, eight, lowest_rank, eight},
    {"sz_hp", &globe::sz_hp, &sz_hp_setting, eight, lowest_rank, eight},
    {"sz_sudu", &globe::sz_sudu, &sz_sudu_setting, eight, lowest_rank, eight},
    {"sz_mat", &globe::sz_mat, &sz_mat_setting, eight, lowest_rank, eight},
    {"sz_def", &globe::sz_def, &sz_def_setting, eight, lowest_rank, eight},
    {"sz_mianshang", &globe::sz_mianshang, &sz_mianshang_setting, eight, lowest_rank, eight},
    {"sz_fabao", &globe::sz_fabao, &sz_fabao_setting, eight, lowest_rank, eight},
    {"sz_fanji", &globe::sz_fanji, &sz_fanji_setting, eight, lowest_rank, eight},
    {"sz_bx", &globe::sz_bx, &sz_bx_setting, never, second, never},
    {"sz_fq", &globe::sz_fq, &sz_fq_setting, never, second, never},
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
            // A refused field keeps the panel open with every edit, so it can be put right.
            if (sa_shezhi()) ui::Xianshi_dis(controller_.at(settings_panel), 0);
        });
        controller_.on_click(settings_panel, [this] { ui::Xianshi_dis(controller_.at(settings_panel), 0); });
    });
}

void AutoPlaySettings::op_shezhi() {
    engine::Preferences& preferences = controller_.device.preferences;
    for (const Entry& entry : load_order) {
        int& value = controller_.globe.*entry.value;
        // With no stored sz_bx, for example, globe.sz_bx becomes 10000, that value is stored, and
        // the field shows it. A stored value is used as it is.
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

std::string AutoPlaySettings::out_of_range_notice(const engine::ControlId& setting, int lowest, int highest) const {
    // The caption names the field as the player reads it; its hint in brackets is not part
    // of the name ("攻击特效保留等级(1-8)" is the field "攻击特效保留等级").
    const engine::Text* caption = controller_.at(setting).text_in(0);
    std::string_view name = caption ? std::string_view(caption->text) : std::string_view(setting.name);
    for (const std::string_view bracket : {"(", "（"}) name = name.substr(0, name.find(bracket));
    return std::string(name) + std::string(range_notice_start) + net::render_int(lowest) + "到" +
           net::render_int(highest) + std::string(range_notice_end);
}

std::optional<int> AutoPlaySettings::typed_value(std::size_t k) const {
    const Entry& entry = save_order[k];
    int value = 0;
    if (!net::parse_int(controller_.input(*entry.field).text, value) || value < entry.lowest || value > entry.highest) {
        controller_.text_dis_f(out_of_range_notice(*entry.field, entry.lowest, entry.highest));
        return std::nullopt;
    }
    return value;
}

bool AutoPlaySettings::sa_shezhi() {
    // Every field is read before any is kept: one refused field changes nothing.
    std::array<int, save_order.size()> values{};
    for (std::size_t k = 0; k < save_order.size(); ++k) {
        const std::optional<int> value = typed_value(k);
        if (!value) return false;
        values[k] = *value;
    }
    engine::Preferences& preferences = controller_.device.preferences;
    for (std::size_t k = 0; k < save_order.size(); ++k) {
        controller_.globe.*save_order[k].value = values[k];
        preferences.set_int(save_order[k].key, values[k]);
    }
    preferences.save();
    return true;
}

std::optional<std::array<int, 8>> AutoPlaySettings::typed_thresholds() const {
    // The save order puts the eight thresholds first, in category order.
    std::array<int, 8> thresholds{};
    for (std::size_t k = 0; k < thresholds.size(); ++k) {
        const std::optional<int> value = typed_value(k);
        if (!value) return std::nullopt;
        thresholds[k] = *value;
    }
    return thresholds;
}

void AutoPlaySettings::guanbi_ziddong() {
    // The preferences are not touched, so the next op_shezhi() brings the stored values back.
    controller_.globe.sz_bx = never;
    controller_.globe.sz_fq = never;
}

}  // namespace pq::app
