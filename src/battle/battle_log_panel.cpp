/*
 * Rebuilds the panel's rows from the battle log each time it is opened; lines logged while it is
 * open appear at the next opening. The log is held by reference and must outlive the panel.
 */
#include "battle/battle_log_panel.hpp"

#include <string>

#include "app/denglu.hpp"
#include "battle/battle_log.hpp"
#include "battle/ids.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

namespace {

constexpr std::string_view heading_colour = "<color=#F2C14E>";
constexpr std::string_view close = "</color>";

}  // namespace

BattleLogPanel::BattleLogPanel(app::denglu& controller, const BattleLog& log) : controller_(controller), log_(log) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(battle_log_button, [this] { open(); });
        controller_.on_click(battle_log_panel, [this] { ui::Xianshi_dis(controller_.at(battle_log_panel), 0); });
    });
}

void BattleLogPanel::open() {
    // The pointers in `rows` refer to children of the line container, so they go before those
    // nodes are destroyed.
    rows.clear();
    controller_.at(battle_log_lines).destroy_children();
    const auto& battles = log_.battles();
    // Numbers count the battles kept, not all fought: with three kept, the headings run 3, 2, 1
    // from newest to oldest.
    long long number = static_cast<long long>(battles.size());
    for (auto it = battles.rbegin(); it != battles.rend(); ++it, --number) {
        const std::string outcome = it->outcome.empty() ? std::string(running) : it->outcome;
        add_row(std::string(heading_colour) + "第" + net::render_int(number) + "场 · " + outcome + std::string(close));
        for (const std::string& line : it->lines) add_row(line);
    }
    ui::Xianshi_dis(controller_.at(battle_log_panel), 1);
}

void BattleLogPanel::add_row(std::string text) {
    // The container owns the cloned row; `rows` only points to it.
    engine::Node& row = controller_.at(battle_log_lines).add_child(controller_.at(battle_log_line_template).clone());
    ui::set_label(row, 0, std::move(text));
    rows.push_back(&row);
}

}  // namespace pq::battle
