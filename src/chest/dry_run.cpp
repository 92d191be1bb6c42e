/*
 * Applies the thresholds now typed on the settings panel to the remembered treasures and shows how
 * many would be kept, and which. run() judges each item with worth_keeping() and has kept_line()
 * describe the ones that pass, using the same thresholds for both. It reads the history without
 * changing it and sends no request.
 */
#include "chest/dry_run.hpp"

#include "app/auto_play_settings.hpp"
#include "app/denglu.hpp"
#include "chest/chest_history.hpp"
#include "chest/ids.hpp"
#include "model/bonus_tables.hpp"
#include "model/table_entry.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::chest {

std::string kept_line(const model::TreasureItem& item, const Thresholds& thresholds) {
    // An item whose title cannot be made is still listed, under "?".
    std::string line = model::treasure_title(item).value_or("?");
    for (const std::optional<int>& effect : item.effects) {
        if (!effect) continue;
        const std::optional<model::EffectRank> rank = model::effect_rank(*effect);
        // A step equal to the threshold counts as reaching it: with a threshold of 3, step 3 is
        // listed and step 2 is not. Effects without a rank are left out.
        if (!rank || rank->step < thresholds[static_cast<std::size_t>(rank->category)]) continue;
        if (const auto* name = model::table_entry(model::tables::baoxiang_texiao_sz, *effect))
            line.append(" ").append(*name);
    }
    return line;
}

RuleDryRun::RuleDryRun(app::denglu& controller, const ChestHistory& history)
    : controller_(controller), history_(history) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(dry_run_button, [this] { run(); });
        controller_.on_click(dry_run_panel, [this] { ui::Xianshi_dis(controller_.at(dry_run_panel), 0); });
    });
}

void RuleDryRun::run() {
    if (controller_.auto_play == nullptr) return;
    const std::optional<Thresholds> thresholds = controller_.auto_play->typed_thresholds();
    if (!thresholds) return;  // the notice names the field

    const auto& items = history_.items();
    std::vector<std::string> kept;
    // The history holds the newest item last, so walking it backwards puts the latest finds among
    // the lines that fit.
    for (auto it = items.rbegin(); it != items.rend(); ++it)  // newest first
        if (worth_keeping(*it, *thresholds)) kept.push_back(kept_line(*it, *thresholds));

    const std::string summary =
        items.empty() ? std::string("还没有开过宝箱")
                      : "最近" + net::render_int(static_cast<long long>(items.size())) + "件法宝中,按当前设置将保留" +
                            net::render_int(static_cast<long long>(kept.size())) + "件";
    std::string list;
    for (std::size_t k = 0; k < kept.size() && k < listed_items; ++k) list.append(k ? "\n" : "").append(kept[k]);
    // The summary counts all kept items, but the list stops at listed_items: 23 kept give 20 lines
    // and a last one naming the other 3.
    if (kept.size() > listed_items)
        list.append("\n……另有" + net::render_int(static_cast<long long>(kept.size() - listed_items)) + "件");
    ui::set_label(controller_.at(dry_run_summary), 0, summary);
    ui::set_label(controller_.at(dry_run_kept), 0, list);
    ui::Xianshi_dis(controller_.at(dry_run_panel), 1);
}

}  // namespace pq::chest
