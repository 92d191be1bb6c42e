/*
 * Fetches before it shows: each opening button only sends a request, and the reply handler fills
 * the panel and then makes it visible. A reply with too few values changes nothing, so the panel
 * stays as it was. Saving works the same way round, with the settings panel closing on the
 * server's answer and not on the tap.
 */
#include "battle/rebirth.hpp"

#include <string>

#include "app/denglu.hpp"
#include "app/sign_in.hpp"
#include "battle/ids.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

Rebirth::Rebirth(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(rebirth_panel, [this] { ui::Xianshi_dis(controller_.at(rebirth_panel), 0); });
        controller_.on_click(rebirth_button, [this] { controller_.send_request("get_zs"); });
        controller_.on_click(rebirth_confirm_button, [this] { controller_.send_request("zhuansheng"); });
        controller_.on_click(rebirth_battle_panel, [this] { ui::Xianshi_dis(controller_.at(rebirth_battle_panel), 0); });
        controller_.on_click(rebirth_battle_button, [this] { controller_.send_request("get_zhuansheng_bat"); });
        controller_.on_click(save_rebirth_battle_button, [this] { save_settings(); });
    });
    controller_.on_reply("get_zs", [this](const net::Parts& parts) { get_zs(parts); });
    controller_.on_reply("zhuansheng", [this](const net::Parts& parts) { zhuansheng(parts); });
    controller_.on_reply("get_zhuansheng_bat", [this](const net::Parts& parts) { get_zhuansheng_bat(parts); });
    controller_.on_reply("zz_faosng", [this](const net::Parts& parts) { zz_faosng(parts); });
}

void Rebirth::get_zs(const net::Parts& parts) {
    if (parts.size() < 2) return;
    ui::set_label(controller_.at(rebirth_bonus_label), 0, "转生:+" + std::string(parts[1]));
    ui::Xianshi_dis(controller_.at(rebirth_panel), 1);
}

void Rebirth::zhuansheng(const net::Parts& parts) {
    if (parts.size() < 2) return;
    ui::Xianshi_dis(controller_.at(rebirth_panel), 0);
    // The reply already carries the new experience, so the sheet is updated here without another
    // request.
    ui::set_label(controller_.at(attribute_sheet), experience_label, "经验:" + std::string(parts[1]));
    controller_.text_dis_f(reborn);
}

void Rebirth::get_zhuansheng_bat(const net::Parts& parts) {
    if (parts.size() < 2) return;
    const auto values = net::split(parts[1], net::item_separator);
    // Counted before the first field is written, so a short list cannot leave the fields half
    // replaced. Values past the fifth are ignored.
    if (values.size() < setting_fields.size()) return;
    for (std::size_t k = 0; k < setting_fields.size(); ++k) controller_.field_text(setting_fields[k]) = values[k];
    ui::Xianshi_dis(controller_.at(rebirth_battle_panel), 1);
}

// Reply to the request save_settings() sends under the same name; its arrival alone counts as
// success.
void Rebirth::zz_faosng(const net::Parts&) {
    controller_.text_dis_f(settings_saved);
    ui::Xianshi_dis(controller_.at(rebirth_battle_panel), 0);
}

void Rebirth::save_settings() {
    net::Request request("zz_faosng");
    // Fields are added in the order get_zhuansheng_bat() fills them, so setting k goes back in the
    // place it came from.
    for (const int field : setting_fields) {
        const std::string& typed = controller_.field_text(field);
        // The first empty field abandons the request, which is still local, so nothing is sent. A
        // single space counts as typed.
        if (typed.empty()) {
            controller_.text_dis_f(setting_empty);
            return;
        }
        request.text(typed);
    }
    // When the send is refused the player gets a message and the panel stays open with the typed
    // text, ready to be corrected.
    if (!controller_.send(request.with_session(controller_.session())))
        controller_.text_dis_f(app::SignIn::special_characters);
}

}  // namespace pq::battle
