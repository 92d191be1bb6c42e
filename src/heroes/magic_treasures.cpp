/*
 * Shows the treasure levels, the chest's progress bar and one treasure's detail. Opening the panel
 * takes the chest count from the backpack and sends get_fabao; the get_fabao and get_fabao2
 * replies fill the bar and the level labels, then run their rearm hooks. A tap on a treasure sends
 * its index with get_fabao_xq, and the reply of the same name fills the detail and opens it.
 * Nothing from a reply is kept here: it goes straight to the controls.
 */
#include "heroes/magic_treasures.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/auto_play_settings.hpp"
#include "app/denglu.hpp"
#include "heroes/backpack.hpp"
#include "heroes/relic_ids.hpp"
#include "model/bonus_tables.hpp"
#include "model/controller_tables.hpp"
#include "model/table_entry.hpp"
#include "model/treasure_item.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

constexpr int chest_kind = 10;
constexpr std::size_t treasure_level_label = 1;  // on a treasure button
constexpr std::size_t progress_label = 0;
// Pictures are counted apart from labels: on chest_progress, label 0 is its one text and picture 1
// the second of its two images.
constexpr std::size_t fill_picture = 1;
// The detail's labels, depth-first after its caption.
constexpr std::size_t header_label = 1;
constexpr std::size_t first_stat_label = 2;
constexpr std::size_t first_effect_label = 7;
// Labels 7 to 10 hold the effects, the last of the detail's eleven texts (0 to 10).
constexpr std::size_t effect_labels = 4;

/// A number counted from 1 as an index into `table`; null when it is not a number or lies outside.
template <class Table>
auto from_one(const Table& table, std::string_view text) -> decltype(model::table_entry(table, 0)) {
    int n = 0;
    if (!net::parse_int(text, n)) return nullptr;
    // Subtracting in long long keeps the smallest int from overflowing. "1" gives entry 0; "0"
    // gives index -1, which finds nothing.
    return model::table_entry(table, n - 1LL);
}

}  // namespace

MagicTreasures::MagicTreasures(app::denglu& controller, const Backpack& backpack)
    : controller_(controller), backpack_(backpack) {
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(treasure_panel, [this] {
            ui::Xianshi_dis(controller_.at(treasure_panel), 0);
            // auto_play may be null, and the panel must close without it too.
            if (controller_.auto_play != nullptr) controller_.auto_play->guanbi_ziddong();
        });
        controller_.on_click(treasures_button, [this] {
            ui::Xianshi_dis(controller_.at(treasure_panel), 1);
            ui::set_label(controller_.at(chest_count_label), 0, net::render_int(backpack_.ret_wp_sz(chest_kind)));
            controller_.send_request("get_fabao");
        });
        controller_.on_click(treasure_detail_panel, [this] { ui::Xianshi_dis(controller_.at(treasure_detail_panel), 0); });
    });
    controller_.on_row_tap(controller_.list_button_fabao, [this](int i) {
        controller_.click_sound();
        get_fabao_xq(i);
    });
    controller_.on_reply("get_fabao", [this](const net::Parts& parts) { get_fabao(parts); });
    controller_.on_reply("get_fabao2", [this](const net::Parts& parts) { get_fabao2(parts); });
    controller_.on_reply("get_fabao_xq", [this](const net::Parts& parts) { get_fabao_xq(parts); });
}

void MagicTreasures::get_fabao_xq(int i) {
    controller_.send(net::Request("get_fabao_xq").number(i).with_session(controller_.session()));
}

void MagicTreasures::get_fabao(const net::Parts& parts) {
    const std::string_view level = parts.at(1);
    const float progress = parts.decimal(2);
    const float needed = parts.decimal(3);
    engine::Node& bar = controller_.at(chest_progress);
    ui::set_label(bar, progress_label,
                  std::string(parts.at(2)) + "/" + std::string(parts.at(3)) + " 宝箱等级:" + std::string(level));
    // A fill is a share of the bar: nothing needed yet (0 / 0) draws it empty, not broken.
    const float share = progress / needed;
    // Zero over zero is NaN, which std::clamp would pass on, so it is tested first. 30 of 120
    // fills 0.25; 5 of 0 is infinite and clamps to a full bar.
    ui::picture(bar, fill_picture).fill_amount = std::isnan(share) ? 0.0f : std::clamp(share, 0.0f, 1.0f);
    // Calling an empty std::function throws, so an unset hook is skipped.
    if (rearm_after_progress) rearm_after_progress();
}

void MagicTreasures::get_fabao2(const net::Parts& parts) {
    const net::Parts levels(parts.at(1), net::item_separator, "level");
    // Level j belongs to button j. The shorter list ends the loop: surplus levels are dropped, and
    // buttons without one keep their label.
    for (std::size_t j = 0; j < levels.size() && j < controller_.list_button_fabao.size(); ++j)
        ui::set_label(*controller_.list_button_fabao[j], treasure_level_label, "Lv:" + std::string(levels[j]));
    if (rearm_after_levels) rearm_after_levels();
}

void MagicTreasures::get_fabao_xq(const net::Parts& parts) {
    // Whatever the treasure lacks or numbers outside the tables leave their label as it was.
    const std::vector<std::string_view> halves = net::split(parts.at(1), net::pair_separator);
    // The first half holds grade, kind, level and then the statistics; the second, which may be
    // absent, holds the effect numbers.
    const std::vector<std::string_view> base = net::split(halves[0], net::record_separator);
    // A missing field reads as empty text, so the lookups below find nothing instead of reading
    // past the end.
    const auto field = [&](std::size_t k) { return k < base.size() ? base[k] : std::string_view(); };
    engine::Node& detail = controller_.at(treasure_detail);

    const auto* grade = from_one(model::fabao_pz, field(0));
    const auto* kind = from_one(model::fabao_str, field(1));
    // The header is written only when grade, kind and level are all there, never in part.
    if (grade != nullptr && kind != nullptr && base.size() > 2)
        ui::set_label(detail, header_label,
                      "[" + std::string(*grade) + "] [" + std::string(*kind) + "] Lv:" + std::string(base[2]));
    // Fields from 3 on go to labels from 2 on: with s = 1, field 4 goes to label 3.
    for (std::size_t s = 0; s < model::TreasureItem::stat_count; ++s)
        if (3 + s < base.size())
            ui::set_label(detail, first_stat_label + s, std::string(model::treasure_stat_captions[s]) + std::string(base[3 + s]));
    // Effects do not keep their old text: without this, a treasure with fewer effects would still
    // show those of the one before.
    for (std::size_t k = 0; k < effect_labels; ++k) ui::set_label(detail, first_effect_label + k, "");
    if (halves.size() > 1) {
        const std::vector<std::string_view> effects = net::split(halves[1], net::record_separator);
        for (std::size_t l = 0; l < effects.size() && l < effect_labels; ++l) {
            int effect = 0;
            // An unreadable entry leaves its own label blank and does not shift the later ones:
            // with the second of three empty, labels 7 and 9 are written. Unlike grade and kind,
            // the number indexes its table directly.
            if (effects[l].empty() || !net::parse_int(effects[l], effect)) continue;
            if (const auto* name = model::table_entry(model::tables::baoxiang_texiao_sz, effect))
                ui::set_label(detail, first_effect_label + l, std::string(*name));
        }
    }
    // Shown last, so the panel opens with its new contents.
    ui::Xianshi_dis(controller_.at(treasure_detail_panel), 1);
}

}  // namespace pq::heroes
