/*
 * Runs the expedition panel and the window offering three effects. Clicks only open or close these
 * windows and send requests; the texts change when the matching reply arrives. Two replies carry
 * an offer and share one routine that fills the choice buttons, and a button's index is what goes
 * back to the server. Nothing about the expedition is stored here, so the labels hold the last
 * state received.
 */
#include "battle/expedition.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "battle/ids.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

namespace {

// The order matters: a button's index picks the reply part it shows and is the number sent when it
// is clicked.
constexpr std::array<const ControlId*, 3> choices{&effect_choice_0_button, &effect_choice_1_button,
                                                  &effect_choice_2_button};

}  // namespace

Expedition::Expedition(app::denglu& controller) : controller_(controller) {
    // Click handlers are handed over for this wiring step, while the reply handlers below are
    // registered at once. Both capture this, so the object must stay at its address as long as
    // they can be called.
    controller_.wiring.at(app::WiringStep::arry_button4, [this] {
        controller_.on_click(expedition_button, [this] {
            // The panel opens before the answer is in, showing the previous texts until then.
            ui::Xianshi_dis(controller_.at(expedition_panel), 1);
            controller_.send_request("get_yuanzheng");
        });
        controller_.on_click(expedition_panel, [this] { ui::Xianshi_dis(controller_.at(expedition_panel), 0); });
        controller_.on_click(effect_choice_panel, [this] { ui::Xianshi_dis(controller_.at(effect_choice_panel), 0); });
        controller_.on_click(reset_expedition_button, [this] { controller_.send_request("yuanzheng_cz"); });
        for (std::size_t k = 0; k < choices.size(); ++k) {
            // k is captured by value because the loop has ended by the time a click comes.
            controller_.on_click(*choices[k], [this, k] {
                controller_.send(net::Request("yuanzheng_xz").number(static_cast<long long>(k)).with_session(
                    controller_.session()));
            });
        }
    });
    controller_.on_reply("get_yuanzheng", [this](const net::Parts& parts) { get_yuanzheng(parts); });
    controller_.on_reply("yuanzheng_cz", [this](const net::Parts& parts) { yuanzheng_cz(parts); });
    controller_.on_reply("yuanzheng_xz", [this](const net::Parts& parts) { yuanzheng_xz(parts); });
    controller_.on_reply("yz_texiao", [this](const net::Parts& parts) { yz_texiao(parts); });
    controller_.on_reply("yz_texiao2", [this](const net::Parts& parts) { yz_texiao2(parts); });
    controller_.on_reply("get_texiao", [this](const net::Parts& parts) { get_texiao(parts); });
}

void Expedition::get_yuanzheng(const net::Parts& parts) {
    if (parts.size() < 3) return;
    ui::set_label(controller_.at(expedition_floor_label), 0, "燃烧的远征 第" + std::string(parts[1]) + "层");
    ui::set_label(controller_.at(expedition_text_label), 0, std::string(parts[2]));
}

void Expedition::yuanzheng_cz(const net::Parts&) {
    ui::Xianshi_dis(controller_.at(expedition_panel), 0);
    controller_.text_dis_f(reset_done);
}

// A click on a choice leaves the window open; it closes here, once the server has answered.
void Expedition::yuanzheng_xz(const net::Parts&) { ui::Xianshi_dis(controller_.at(effect_choice_panel), 0); }

bool Expedition::offer(const net::Parts& parts) {
    // Part 0 and three effects make four parts; a shorter reply neither opens the window nor
    // touches the buttons.
    if (parts.size() < 1 + choices.size()) return false;
    ui::Xianshi_dis(controller_.at(effect_choice_panel), 1);
    for (std::size_t k = 0; k < choices.size(); ++k)
        ui::set_label(controller_.at(*choices[k]), 0, std::string(parts[k + 1]));
    return true;
}

void Expedition::yz_texiao(const net::Parts& parts) { offer(parts); }

void Expedition::yz_texiao2(const net::Parts& parts) {
    // The notice appears only if a new offer was really shown.
    if (offer(parts)) controller_.text_dis_f(refreshed);
}

void Expedition::get_texiao(const net::Parts& parts) {
    if (parts.size() < 2) return;
    engine::Node& list = controller_.at(expedition_effects);
    // All rows are hidden first, so a list shorter than the last one leaves no old effects
    // showing.
    for (std::size_t k = 0; k < effect_rows; ++k) ui::Xianshi_image_dis(ui::picture_node(list, k), 0);
    const auto effects = net::split(parts[1], net::record_separator);
    // Effects beyond the fifteenth are dropped, as there is no row for them.
    for (std::size_t k = 0; k < effects.size() && k < effect_rows; ++k) {
        ui::set_label(list, k, net::render_int(static_cast<long long>(k + 1)) + "  " + std::string(effects[k]));
        ui::Xianshi_image_dis(ui::picture_node(list, k), 1);
    }
}

}  // namespace pq::battle
