/*
 * Drives the panel that raises a hero by spending two others. Opening it fixes the raised hero, a
 * tap on a material slot lists the heroes that fit it, a tap on a candidate fills that slot, and
 * confirming sends a request whose reply closes the panel. The choices are kept as roster indices,
 * with the raised hero's held in the roster itself, so the later steps look the heroes up again
 * and stop on an index the roster no longer holds.
 */
#include "heroes/star_up.hpp"

#include <string>

#include "app/denglu.hpp"
#include "heroes/hero_card.hpp"
#include "heroes/ids.hpp"
#include "heroes/roster.hpp"
#include "model/record_display.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

constexpr std::size_t slot_portrait = 2;
constexpr std::size_t candidate_portrait = 2;
constexpr std::size_t star_up_button = 1;  // inside a roster row
constexpr int not_chosen = -1;
// Reduces a jid to its element: jid 5 and jid 9 both leave 1, so they share one.
constexpr int elements = 4;

}  // namespace

StarUp::StarUp(app::denglu& controller, Roster& roster) : controller_(controller), roster_(roster) {
    controller_.on_row_tap(controller_.list_button_shengxing, [this](int k) {
        controller_.click_sound();
        juese_xuanze(k);
    });
    controller_.wiring.at(app::WiringStep::rows, [this] {
        controller_.wire_row_buttons(controller_.list_button_juese, "list_button_juese", star_up_button,
                                     [this](int k) { open(k); });
    });
    controller_.wiring.at(app::WiringStep::arry_button4, [this] {
        controller_.on_click(star_up_panel, [this] { ui::Xianshi_dis(controller_.at(star_up_panel), 0); });
        controller_.on_click(first_material_slot, [this] { shengxing_list(0); });
        controller_.on_click(second_material_slot, [this] { shengxing_list(1); });
        controller_.on_click(star_up_confirm_button, [this] { confirm(); });
    });
    controller_.on_reply("shengxing_send", [this](const net::Parts& parts) { shengxing_send(parts); });
}

void StarUp::open(int k) {
    if (roster_.hero(k) == nullptr) return;
    ui::Xianshi_dis(controller_.at(star_up_panel), 1);
    roster_.juese_int = k;
    juese_xz = not_chosen;
    juese_sx1 = not_chosen;
    juese_sx2 = not_chosen;
    chushi_juese(k);
}

// Resets only what is drawn: the chosen indices stay as they are, so open clears them before
// calling this.
void StarUp::chushi_juese(int k) {
    for (engine::Node* row : controller_.list_button_shengxing) ui::Xianshi_dis(*row, 0);
    if (const model::juese* hero = roster_.hero(k)) fill_hero_card(controller_, controller_.at(star_up_hero), *hero);
    for (const ControlId* slot : {&first_material_slot, &second_material_slot}) {
        engine::Node& node = controller_.at(*slot);
        ui::Xianshi_image_dis(ui::picture_node(node, slot_portrait), 0);
        ui::set_label(node, 0, "");
        ui::set_label(node, 1, "");
    }
}

void StarUp::shengxing_list(int sz) {
    for (engine::Node* row : controller_.list_button_shengxing) ui::Xianshi_dis(*row, 0);
    list_shengxing.clear();
    const model::juese* raised_hero = roster_.hero(roster_.juese_int);
    juese_xz = sz == 0 ? 0 : 1;
    if (raised_hero == nullptr) return;

    // Leaves out the hero held by the other slot, so one hero cannot fill both; an unfilled slot's
    // -1 matches no index. This slot's own current choice stays on offer.
    const int excluded = sz == 0 ? juese_sx2 : juese_sx1;
    const std::vector<model::juese>& heroes = roster_.list_juese;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const int index = static_cast<int>(i);
        const model::juese& hero = heroes[i];
        if (index == roster_.juese_int || index == excluded || hero.xingxing != raised_hero->xingxing) continue;
        // With a raised jid of 6, the first slot takes only jid 6, while the second takes any jid
        // with remainder 2, such as 2, 6 or 10.
        const bool fits = sz == 0 ? hero.jid == raised_hero->jid : hero.jid % elements == raised_hero->jid % elements;
        if (fits) list_shengxing.push_back(index);
    }

    const std::vector<engine::Node*>& rows = controller_.list_button_shengxing;
    // Row j shows candidate j, which lets a tapped row number index list_shengxing directly;
    // candidates beyond the available rows are not shown.
    for (std::size_t j = 0; j < list_shengxing.size() && j < rows.size(); ++j) {
        ui::Xianshi_dis(*rows[j], 1);
        const model::juese& candidate = heroes[static_cast<std::size_t>(list_shengxing[j])];
        controller_.set_sprite(ui::picture(*rows[j], candidate_portrait), model::juese_portrait(candidate));
    }
}

// Goes from row to candidate to roster index, checking both lookups, and stores the choice only
// once both succeed; a repeated choice overwrites the slot's earlier one.
void StarUp::juese_xuanze(int k) {
    const int* chosen = model::table_entry(list_shengxing, k);
    if (chosen == nullptr) return;
    const model::juese* hero = roster_.hero(*chosen);
    if (hero == nullptr) return;  // the roster changed since the candidates were listed
    const bool second = juese_xz != 0;
    (second ? juese_sx2 : juese_sx1) = *chosen;
    engine::Node& slot = controller_.at(second ? second_material_slot : first_material_slot);
    fill_hero_card(controller_, slot, *hero);
    ui::Xianshi_image_dis(ui::picture_node(slot, slot_portrait), 1);
}

void StarUp::confirm() {
    if (juese_sx1 == not_chosen || juese_sx2 == not_chosen) {
        controller_.text_dis_f(choose_materials);
        return;
    }
    const model::juese* raised_hero = roster_.hero(roster_.juese_int);
    const model::juese* first = roster_.hero(juese_sx1);
    const model::juese* second = roster_.hero(juese_sx2);
    if (raised_hero == nullptr || first == nullptr || second == nullptr) return;
    // The server receives the heroes' ids, not the roster indices held here, in the order raised
    // hero, first material, second material; the session is added last.
    controller_.send(net::Request("shengxing_send")
                         .number(raised_hero->id)
                         .number(first->id)
                         .number(second->id)
                         .with_session(controller_.session()));
}

void StarUp::shengxing_send(const net::Parts&) {
    ui::Xianshi_dis(controller_.at(star_up_panel), 0);
    controller_.text_dis_f(raised);
}

}  // namespace pq::heroes
