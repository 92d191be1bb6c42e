/*
 * Runs the detail panel of one city. Its buttons take the city from Territory::selected() at the
 * moment of the tap and send a command with that city's id. The replies come back under the same
 * command names and update the labels, report success or close the panel. zhucheng_xq fills the
 * whole panel and opens it; the other handlers touch only what their command changed.
 */
#include "economy/cities/city_detail.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "economy/cities/ids.hpp"
#include "economy/cities/territory.hpp"
#include "heroes/typed_request.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::cities {

namespace {

// In the order the server sends the bonuses: entry k shows the k-th bonus of a reply, so
// reordering this array would swap the figures.
constexpr std::array<const ControlId*, 3> bonus_labels{&city_bonus_0_label, &city_bonus_1_label, &city_bonus_2_label};

}  // namespace

CityDetail::CityDetail(app::denglu& controller, Territory& territory)
    : controller_(controller), territory_(territory) {
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(city_detail_panel, [this] { ui::Xianshi_dis(controller_.at(city_detail_panel), 0); });
        controller_.on_click(set_toll_button, [this] { set_toll(); });
        // These four commands need no argument beyond the city id, so they share one sender; the
        // toll also carries typed text and has its own.
        controller_.on_click(enter_city_button, [this] { send_about_city("jinru_cheng"); });
        controller_.on_click(collect_toll_button, [this] { send_about_city("lingqu_guolufei"); });
        controller_.on_click(reroll_bonus_button, [this] { send_about_city("jiacheng_xilian"); });
        controller_.on_click(upgrade_city_button, [this] { send_about_city("cheng_shengji"); });
    });
    controller_.on_reply("zhucheng_xq", [this](const net::Parts& parts) { zhucheng_xq(parts); });
    controller_.on_reply("shezhi_guolufei", [this](const net::Parts& parts) { shezhi_guolufei(parts); });
    controller_.on_reply("lingqu_guolufei", [this](const net::Parts& parts) { lingqu_guolufei(parts); });
    controller_.on_reply("jiacheng_xilian", [this](const net::Parts& parts) { jiacheng_xilian(parts); });
    controller_.on_reply("cheng_shengji", [this](const net::Parts& parts) { cheng_shengji(parts); });
    controller_.on_reply("jinru_cheng", [this](const net::Parts& parts) { jinru_cheng(parts); });
}

void CityDetail::zhucheng_xq(const net::Parts& parts) {
    // Every part is read before a label changes, so a short reply leaves the panel as it was.
    const std::string name(parts.at(1));
    // The bonuses are parts 2 to 4 here but parts 1 to 3 in jiacheng_xilian, whose reply has no
    // name in front.
    const std::string bonuses[] = {std::string(parts.at(2)), std::string(parts.at(3)), std::string(parts.at(4))};
    const std::string owner(parts.at(5));
    const std::string toll(parts.at(6));
    const std::string waiting(parts.at(7));
    ui::set_label(controller_.at(city_name_label), 0, name);
    // The percent sign is added here; the server's text \"12\" is shown as \"12%\".
    for (std::size_t k = 0; k < bonus_labels.size(); ++k)
        ui::set_label(controller_.at(*bonus_labels[k]), 0, bonuses[k] + "%");
    ui::set_label(controller_.at(city_owner_label), 0, owner);
    ui::set_label(controller_.at(city_toll_label), 0, toll);
    ui::set_label(controller_.at(city_toll_waiting_label), 0, waiting);
    // Shown last, once every label holds the new city's values.
    ui::Xianshi_dis(controller_.at(city_detail_panel), 1);
}

void CityDetail::shezhi_guolufei(const net::Parts& parts) {
    // The label takes the toll from the reply, not from the input field, so it shows what the
    // server accepted.
    ui::set_label(controller_.at(city_toll_label), 0, std::string(parts.at(1)));
    controller_.text_dis_f(toll_set);
}

void CityDetail::lingqu_guolufei(const net::Parts&) {
    // The reply's parts are not read; the waiting amount is set to zero here because it has just
    // been collected.
    ui::set_label(controller_.at(city_toll_waiting_label), 0, "0");
    controller_.text_dis_f(toll_collected);
}

void CityDetail::jiacheng_xilian(const net::Parts& parts) {
    // All three are read before the first label changes, so a short reply cannot leave old and new
    // bonuses mixed.
    const std::string bonuses[] = {std::string(parts.at(1)), std::string(parts.at(2)), std::string(parts.at(3))};
    for (std::size_t k = 0; k < bonus_labels.size(); ++k)
        ui::set_label(controller_.at(*bonus_labels[k]), 0, bonuses[k] + "%");
    controller_.text_dis_f(bonuses_rerolled);
}

void CityDetail::cheng_shengji(const net::Parts&) {
    // The labels are not refreshed after an upgrade; the panel closes, and zhucheng_xq fills it
    // again at the next opening.
    ui::Xianshi_dis(controller_.at(city_detail_panel), 0);
    controller_.text_dis_f(upgraded);
}

void CityDetail::jinru_cheng(const net::Parts&) {
    ui::Xianshi_dis(controller_.at(city_detail_panel), 0);
    // Entering a city closes the territory window as well as the detail panel.
    ui::Xianshi_dis(controller_.at(territory_window), 0);
}

void CityDetail::send_about_city(std::string_view command) {
    const model::chengc* city = territory_.selected();
    // Nothing is selected until a city has been opened, and a request without an id would name no
    // city.
    if (city == nullptr) return;
    controller_.send(net::Request(command).number(city->id).with_session(controller_.session()));
}

void CityDetail::set_toll() {
    const model::chengc* city = territory_.selected();
    if (city == nullptr) return;
    // The city id is put in the request first; the typed toll is handed over separately, with the
    // notice for an empty field.
    heroes::send_typed(controller_, net::Request("shezhi_guolufei").number(city->id),
                       controller_.input(toll_field).text, toll_needed);
}

}  // namespace pq::economy::cities
