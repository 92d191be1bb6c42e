/*
 * Runs a panel with two tabs that shows the bonus of one type at a time. Opening the panel or
 * tapping a tab records the type and requests its value; the reply fills the label with half of
 * that value as a percentage. The raise button sends the recorded type, so it acts on the tab last
 * asked for.
 */
#include "heroes/bonus_panel.hpp"

#include <charconv>

#include "app/denglu.hpp"
#include "heroes/ids.hpp"
#include "net/request.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

BonusPanel::BonusPanel(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button2_rest, [this] {
        controller_.on_click(bonus_panel_button, [this] {
            ui::Xianshi_dis(controller_.at(bonus_panel), 1);
            // Opening starts on the hero tab, whichever tab was chosen before.
            get_add_sanwei(0);
        });
        controller_.on_click(hero_bonus_tab, [this] { get_add_sanwei(0); });
        controller_.on_click(pet_bonus_tab, [this] { get_add_sanwei(1); });
        controller_.on_click(bonus_panel, [this] { ui::Xianshi_dis(controller_.at(bonus_panel), 0); });
        controller_.on_click(raise_bonus_button, [this] {
            controller_.send(net::Request("send_tisheng").number(sanweia_int).with_session(controller_.session()));
        });
    });
    controller_.on_reply("get_add_sanwei", [this](const net::Parts& parts) { get_add_sanwei(parts); });
}

void BonusPanel::get_add_sanwei(int type) {
    // The flag is true for the tab that is not chosen: type 1 gives true here and false for the
    // pet tab.
    ui::heibai(controller_.at(hero_bonus_tab), type != 0);
    ui::heibai(controller_.at(pet_bonus_tab), type == 0);
    sanweia_int = type;
    controller_.send(net::Request("get_add_sanwei").number(type).with_session(controller_.session()));
}

void BonusPanel::get_add_sanwei(const net::Parts& parts) {
    const float value = parts.decimal(1);
    ui::set_label(controller_.at(bonus_label), 0, "当前三维和速度加成:" + half_in_shortest_decimal(value) + "%");
}

std::string half_in_shortest_decimal(float value) {
    char buffer[64];  // a float written in full fixed notation takes at most 48 characters
    // Without a precision to_chars picks the shortest digits that read back as the same float, and
    // the fixed format rules out an exponent. A value of 15 gives "7.5".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value * 0.5f, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace pq::heroes
