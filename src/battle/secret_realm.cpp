/*
 * A tap shows the realm panel immediately and requests the floor. The reply's single number then
 * feeds both the floor label and the bonus, which is worked out once and written to all five
 * attribute labels.
 */
#include "battle/secret_realm.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "heroes/bonus_panel.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

namespace {

struct BonusLine {
    const ControlId* label;
    std::string_view attribute;
};

// The table holds addresses of the declared controls, so a further attribute needs an entry here
// and a larger array size, but no change to the loop.
constexpr std::array<BonusLine, 5> bonus_lines{{
    {&realm_health_label, "血量:+"},
    {&realm_speed_label, "速度:+"},
    {&realm_attack_label, "攻击:+"},
    {&realm_magic_label, "法伤:+"},
    {&realm_defence_label, "防御:+"},
}};

}  // namespace

SecretRealm::SecretRealm(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button2_rest, [this] {
        controller_.on_click(secret_realm_button, [this] {
            ui::Xianshi_dis(controller_.at(secret_realm_panel), 1);
            controller_.send_request("get_mijing");
        });
        controller_.on_click(secret_realm_panel, [this] { ui::Xianshi_dis(controller_.at(secret_realm_panel), 0); });
    });
    controller_.on_reply("get_mijing", [this](const net::Parts& parts) { get_mijing(parts); });
}

void SecretRealm::get_mijing(const net::Parts& parts) {
    if (parts.size() < 2) return;
    ui::set_label(controller_.at(realm_floor_label), 0, "秘境第" + std::string(parts[1]) + "层");
    // Floor 7 gives "3.5", so the health label reads "血量:+3.5%" and the other four show the same
    // figure.
    const std::string bonus = heroes::half_in_shortest_decimal(parts.decimal(1));
    for (const BonusLine& line : bonus_lines)
        ui::set_label(controller_.at(*line.label), 0, std::string(line.attribute) + bonus + "%");
}

}  // namespace pq::battle
