/*
 * Turns taps on the artifact page into requests and draws the replies. A tap stores the artifact
 * in int_shenqi, and the battle, combine and recipe code all work from that one number; the reply
 * handlers take the artifact from it, not from the reply. get_shenqi_xq and shenqi_bat each exist
 * twice: the int overload sends the request, the net::Parts overload handles its reply.
 */
#include "heroes/divine_artifacts.hpp"

#include <string>

#include "app/denglu.hpp"
#include "heroes/relic_ids.hpp"
#include "model/bonus_tables.hpp"
#include "model/name_tables.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

constexpr std::size_t count_label = 1;  // on an artifact button
constexpr std::size_t button_picture = 0;
// Doubles as the upper bound when the recipe is blanked, so it has to stay the highest of the
// recipe's labels.
constexpr std::size_t material_label = 3;  // of the recipe, after the two ingredients
/// One of the five artifact materials, by artifact: kinds 1 to 5 of the items.
constexpr int material_kinds = 5;

constexpr engine::Color not_in_recipe = engine::Color::grey(0.235294f);
constexpr engine::Color asked_about{0.470588f, 0.196078f, 0.196078f, 1.0f};
constexpr engine::Color ingredient{0.352941f, 0.615686f, 0.196078f, 1.0f};

}  // namespace

// The handlers capture this, so the object must stay at its address for as long as the controller
// can call them.
DivineArtifacts::DivineArtifacts(app::denglu& controller) : controller_(controller) {
    controller_.on_row_tap(controller_.list_button_shenqi, [this](int i) {
        controller_.click_sound();
        get_shenqi_xq(i);
    });
    controller_.wiring.at(app::WiringStep::arry_button2_rest, [this] {
        for (int d = 0; d < static_cast<int>(battle_buttons.size()); ++d)
            controller_.on_click(*battle_buttons[static_cast<std::size_t>(d)], [this, d] { shenqi_bat(d); });
        controller_.on_click(artifact_battle_panel, [this] { ui::Xianshi_dis(controller_.at(artifact_battle_panel), 0); });
        controller_.on_click(artifact_battle_button, [this] {
            // The panel opens at once; get_huoqu fills in its labels when the reply comes.
            ui::Xianshi_dis(controller_.at(artifact_battle_panel), 1);
            controller_.send_request("get_huoqu");
        });
        controller_.on_click(combine_button, [this] {
            controller_.send(net::Request("shenqi_hc").number(int_shenqi).with_session(controller_.session()));
        });
    });
    controller_.on_reply("get_shenqi", [this](const net::Parts& parts) { get_shenqi(parts); });
    controller_.on_reply("get_shenqi_xq", [this](const net::Parts& parts) { get_shenqi_xq(parts); });
    controller_.on_reply("get_huoqu", [this](const net::Parts& parts) { get_huoqu(parts); });
    controller_.on_reply("shenqi_bat", [this](const net::Parts& parts) { shenqi_bat(parts); });
}

void DivineArtifacts::get_shenqi_xq(int i) {
    // Stored before sending, because the reply handler looks up the bonus, the button and the
    // material by int_shenqi.
    int_shenqi = i;
    controller_.send(net::Request("get_shenqi_xq").number(i).with_session(controller_.session()));
}

void DivineArtifacts::shenqi_bat(int difficulty) {
    controller_.send(net::Request("shenqi_bat").number(int_shenqi).number(difficulty).with_session(controller_.session()));
}

void DivineArtifacts::get_shenqi(const net::Parts& parts) {
    const net::Parts counts(parts.at(1), net::item_separator, "count");
    const auto& buttons = controller_.list_button_shenqi;
    // The shorter list ends the loop: with 30 counts for 39 buttons, the last nine labels stay as
    // they were.
    for (std::size_t k = 0; k < counts.size() && k < buttons.size(); ++k)
        ui::set_label(*buttons[k], count_label, "X" + std::string(counts[k]));
    ui::Xianshi_dis(controller_.at(artifact_panel), 1);
}

void DivineArtifacts::get_shenqi_xq(const net::Parts& parts) {
    if (const auto* bonus = model::table_entry(model::tables::shenqi_shuxing_sz, int_shenqi))
        ui::set_label(controller_.at(artifact_bonus_label), 0, std::string(*bonus));
    const auto& buttons = controller_.list_button_shenqi;
    // The order of painting matters: grey first, to wipe the previous recipe, then the chosen
    // button, then the ingredients in show_ingredient, each over what came before.
    for (engine::Node* button : buttons) ui::picture(*button, button_picture).color = not_in_recipe;
    if (engine::Node* const* chosen = model::table_entry(buttons, int_shenqi))
        ui::picture(**chosen, button_picture).color = asked_about;

    engine::Node& recipe = controller_.at(artifact_recipe);
    const std::string_view first = parts.has(1) ? parts[1] : std::string_view();
    // An empty or absent first ingredient means there is no recipe to show: labels 1 to 3 are
    // blanked, and the chosen button keeps its colour.
    if (first.empty()) {
        for (std::size_t label = 1; label <= material_label; ++label) ui::set_label(recipe, label, "");
        return;
    }
    show_ingredient(first, 1);
    if (parts.has(2)) show_ingredient(parts[2], 2);
    // The material repeats every five artifacts: artifact 7 gives 7 % 5 + 1 = 3, and artifact 10
    // gives 1.
    const auto* material = model::table_entry(model::tables::wupin_name_sz, int_shenqi % material_kinds + 1LL);
    if (material != nullptr) ui::set_label(recipe, material_label, std::string(*material) + "X100");
}

void DivineArtifacts::show_ingredient(std::string_view text, std::size_t label) {
    // Field 0 is the artifact number and field 1 the count, so 7 and 2 write artifact 7's name
    // followed by X2. A text that fails the checks below changes neither label nor button.
    const std::vector<std::string_view> fields = net::split(text, net::record_separator);
    int artifact = 0;
    if (!net::parse_int(fields[0], artifact)) return;
    const auto* name = model::table_entry(model::tables::shenqi_name_sz, artifact);
    if (name == nullptr || fields.size() < 2) return;
    ui::set_label(controller_.at(artifact_recipe), label, std::string(*name) + "X" + std::string(fields[1]));
    if (engine::Node* const* button = model::table_entry(controller_.list_button_shenqi, artifact))
        ui::picture(**button, button_picture).color = ingredient;
}

void DivineArtifacts::get_huoqu(const net::Parts& parts) {
    ui::set_label(controller_.at(battles_left_label), 0, "剩余战斗次数:" + std::string(parts.at(1)));
    if (const auto* name = model::table_entry(model::tables::shenqi_name_sz, int_shenqi))
        ui::set_label(controller_.at(drop_dungeon_label), 0, std::string(*name) + "掉落副本");
}

void DivineArtifacts::shenqi_bat(const net::Parts&) {
    // The reply's contents are not read; its arrival alone closes both panels.
    ui::Xianshi_dis(controller_.at(artifact_battle_panel), 0);
    ui::Xianshi_dis(controller_.at(artifact_panel), 0);
}

}  // namespace pq::heroes
