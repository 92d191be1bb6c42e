/*
 * Opens the mutation panel, sends its requests about the selected piece through EquipmentList, and
 * shows the replies. Opening asks for the current and the refined mutation, and the labels keep
 * their former text until that reply comes. Mutation numbers go straight from reply to label; the
 * one thing stored is the binding, which the refining reply writes into list_wuqi.
 */
#include "heroes/mutation_panel.hpp"

#include "app/denglu.hpp"
#include "heroes/equipment_list.hpp"
#include "heroes/ids.hpp"
#include "heroes/mutation_text.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

/// The detail's own mutation line, which a replacement rewrites.
constexpr std::size_t detail_mutation_label = 14;
constexpr int no_mutation = 0;

// A number without a text leaves the label as it was.
void write_mutation(engine::Node& control, std::size_t label, int mutation) {
    if (const auto text = mutation_text(mutation)) ui::set_label(control, label, *text);
}

}  // namespace

MutationPanel::MutationPanel(app::denglu& controller, EquipmentList& equipment)
    : controller_(controller), equipment_(equipment) {
    controller_.wiring.at(app::WiringStep::arry_button2_rest, [this] {
        controller_.on_click(mutation_panel, [this] { ui::Xianshi_dis(controller_.at(mutation_panel), 0); });
        controller_.on_click(refine_button, [this] { equipment_.send_about_selected("xilian2"); });
        controller_.on_click(replace_button, [this] { equipment_.send_about_selected("tihuan"); });
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(mutation_button, [this] {
            ui::Xianshi_dis(controller_.at(mutation_panel), 1);
            equipment_.send_about_selected("get_bianyi2");
        });
    });
    controller_.on_reply("get_bianyi2", [this](const net::Parts& parts) { get_bianyi2(parts); });
    controller_.on_reply("xilian", [this](const net::Parts& parts) { xilian(parts); });
    controller_.on_reply("tihuan", [this](const net::Parts& parts) { tihuan(parts); });
}

void MutationPanel::get_bianyi2(const net::Parts& parts) {
    const int current = parts.integer(1);
    const int refined = parts.integer(2);
    write_mutation(controller_.at(current_mutation_label), 0, current);
    write_mutation(controller_.at(refined_mutation_label), 0, refined);
}

void MutationPanel::xilian(const net::Parts& parts) {
    const int refined = parts.integer(1);
    const int bangding = parts.integer(2);
    if (const model::wuqi* piece = equipment_.selected()) {
        const int id = piece->id;
        // The selected piece is read-only here, so the binding is written through the list, to
        // each record with its id. With no selection this is skipped, yet the result below is
        // still shown.
        for (model::wuqi& same : equipment_.list_wuqi)
            if (same.id == id) same.bangding = bangding;
    }
    write_mutation(controller_.at(refined_mutation_label), 0, refined);
    // Must follow the loop above, so that a redraw from the list finds the new binding.
    equipment_.wuqi_dis(equipment_.wq_style);
    // Zero alone means no mutation; any other number announces one, even if the table has no name
    // for it.
    controller_.text_dis_f(refined != no_mutation ? mutated : not_mutated);
}

void MutationPanel::tihuan(const net::Parts& parts) {
    const int current = parts.integer(1);
    const int refined = parts.integer(2);
    // The current mutation stands both in the detail and on the panel; both are rewritten so that
    // they agree.
    write_mutation(controller_.at(equipment_statistics), detail_mutation_label, current);
    write_mutation(controller_.at(current_mutation_label), 0, current);
    write_mutation(controller_.at(refined_mutation_label), 0, refined);
    controller_.text_dis_f(replaced);
}

}  // namespace pq::heroes
