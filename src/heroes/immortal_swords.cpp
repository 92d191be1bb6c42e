/*
 * Runs the sword panel: it opens on the first sword, switches to another when its row's button is
 * tapped, and counts up levels and stars as successes are reported. The state is the controller's
 * xianjian_sz, which holds the chosen sword's index, its level and its stars, in that order.
 * Replies change that array first and then call refresh, which redraws the chosen sword from it.
 */
#include "heroes/immortal_swords.hpp"

#include <array>
#include <limits>
#include <string>

#include "app/denglu.hpp"
#include "heroes/relic_ids.hpp"
#include "model/controller_tables.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

constexpr std::size_t row_progress_label = 1;
/// What one level adds, by the panel's statistic labels (speed, health, attack, spell
/// damage, defence): the server's numbers, which the attribute sheet gains.
constexpr std::array<long long, 5> per_level = {6, 50, 4, 4, 2};

std::string progress(std::string_view level, std::string_view stars) {
    return "等级:" + std::string(level) + "   星级:" + std::string(stars);
}

/// A counter read from a reply: a whole number, or the reply stops there.
int counter(const net::Parts& parts, std::size_t k) { return parts.integer(k); }

// Stops at the largest int, since going past it would be undefined behaviour.
void raise(int& value) {
    if (value < std::numeric_limits<int>::max()) ++value;
}

}  // namespace

ImmortalSwords::ImmortalSwords(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(swords_button, [this] { controller_.send_request("get_xianjian"); });
        controller_.on_click(sword_close_button, [this] { ui::Xianshi_dis(controller_.at(sword_panel), 0); });
    });
    controller_.wiring.at(app::WiringStep::arry_button4, [this] {
        for (int k = 0; k < sword_count; ++k) {
            engine::Node& row = controller_.at(*sword_rows[static_cast<std::size_t>(k)]);
            // The tap target is the row's first child button, not the row itself; a row without
            // one stops the wiring with an exception that names it.
            engine::Node* view = row.button_node_in(0);
            if (view == nullptr) throw std::logic_error("sword row " + std::to_string(k) + " has no view button");
            controller_.on_click(*view, "sword " + std::to_string(k), [this, k] { xj_chakan(k); });
        }
    });
    controller_.on_reply("get_xianjian", [this](const net::Parts& parts) { get_xianjian(parts); });
    controller_.on_reply("xj_chakan", [this](const net::Parts& parts) { xj_chakan(parts); });
    controller_.on_reply("xj_shengji", [this](const net::Parts& parts) { xj_shengji(parts); });
    controller_.on_reply("shengxing", [this](const net::Parts& parts) { shengxing(parts); });
}

void ImmortalSwords::xj_chakan(int k) {
    // Stored before the request goes out, because the reply carries only level and stars and its
    // handler takes the sword from here.
    controller_.xianjian_sz[0] = k;
    controller_.send(net::Request("xj_chakan").number(k).with_session(controller_.session()));
}

void ImmortalSwords::get_xianjian(const net::Parts& parts) {
    // Every counter is read before anything changes: one that is not a number stops the reply.
    std::array<int, 2 * sword_count> counters{};
    // Part 0 is skipped. Sword k has its level in part 2k+1 and its stars in part 2k+2, so sword 1
    // uses parts 3 and 4.
    for (std::size_t k = 0; k < counters.size(); ++k) counters[k] = counter(parts, k + 1);
    controller_.set_sprite(ui::picture(controller_.at(sword_picture), 0), "jian1");
    // Selects sword 0, whose level and stars are the first two counters.
    controller_.xianjian_sz = {0, counters[0], counters[1]};
    for (std::size_t k = 0; k < sword_count; ++k)
        ui::set_label(controller_.at(*sword_rows[k]), row_progress_label, progress(parts[2 * k + 1], parts[2 * k + 2]));
    // The loop above has just written every row, so the chosen one need not be written again.
    refresh(false);
    // Shown last, when the first sword's details are already in place.
    ui::Xianshi_dis(controller_.at(sword_panel), 1);
}

void ImmortalSwords::xj_chakan(const net::Parts& parts) {
    // Both numbers are read before the picture or the state is touched, so a bad part leaves the
    // previous sword intact.
    const int level = counter(parts, 1);
    const int stars = counter(parts, 2);
    const long long k = controller_.xianjian_sz[0];
    // Picture names count from 1 while swords count from 0: sword 0 uses jian1. The index is
    // widened so that adding one cannot overflow.
    controller_.set_sprite(ui::picture(controller_.at(sword_picture), 0), "jian" + net::render_int(k + 1));
    controller_.xianjian_sz[1] = level;
    controller_.xianjian_sz[2] = stars;
    refresh();
}

// The reply's parts are not read; its arrival counts as one level gained by the chosen sword.
void ImmortalSwords::xj_shengji(const net::Parts&) {
    raise(controller_.xianjian_sz[1]);
    refresh();
    controller_.text_dis_f("升级成功");
}

// Works like xj_shengji, but on the stars.
void ImmortalSwords::shengxing(const net::Parts&) {
    raise(controller_.xianjian_sz[2]);
    refresh();
    controller_.text_dis_f("升星成功");
}

void ImmortalSwords::refresh(bool row_label) {
    const int k = controller_.xianjian_sz[0];
    // Widened so that even the largest int level times 50 fits in the products below.
    const long long level = controller_.xianjian_sz[1];
    const std::string stars = net::render_int(controller_.xianjian_sz[2]);
    // Null when the index has no row; the row's label is then left alone while the statistics are
    // still drawn.
    const auto* row = model::table_entry(sword_rows, k);
    if (row_label && row != nullptr)
        ui::set_label(controller_.at(**row), row_progress_label, progress(net::render_int(level), stars));
    // At level 12 the five labels read 72, 600, 48, 48 and 24.
    for (std::size_t s = 0; s < sword_stats.size(); ++s)
        ui::set_label(controller_.at(*sword_stats[s]), 0, net::render_int(level * per_level[s]));
    if (const auto* attribute = model::table_entry(model::xianjian_str, k))
        ui::set_label(controller_.at(sword_bonus_caption), 0, std::string(*attribute) + "加成:");
    // Each star counts as one percent, so 3 stars show as 3%.
    ui::set_label(controller_.at(sword_bonus_label), 0, stars + "%");
    if (const auto* name = model::table_entry(model::tables::xianjian_sz, k))
        ui::set_label(controller_.at(sword_picture), 0, std::string(*name) + " Lv:" + net::render_int(level));
}

}  // namespace pq::heroes
