/*
 * Keeps the list of heroes, draws it on the roster rows and runs the hero detail. The get_juese
 * reply replaces the list and redraws the rows; row k stands for list_juese[k], and taps, line-up
 * requests and formation marks all rely on that match. The formation marks come from the separate
 * shangzheng reply, which compares ids with the list already held, so the list has to be there
 * first.
 */
#include "heroes/roster.hpp"

#include <algorithm>
#include <string>

#include "app/denglu.hpp"
#include "heroes/hero_card.hpp"
#include "heroes/ids.hpp"
#include "model/listing.hpp"
#include "model/record_display.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

// Inside a roster row, depth-first.
constexpr std::size_t row_name = 0;
constexpr std::size_t row_element = 1;
constexpr std::size_t row_stars = 2;
constexpr std::size_t row_formation = 4;
// Pictures and labels are counted apart, so the portrait and the element can both be 1.
constexpr std::size_t row_portrait = 1;
constexpr std::size_t line_up_button = 2;

// Stands for an empty formation place in the shangzheng reply.
constexpr int no_hero = -1;

}  // namespace

// The bonus is the sum 1 + 2 + ... + s with s one above the star value: 0 gives 1, 2 gives 6, 4
// gives 15. A negative value gives 0. Widening before the addition keeps the largest int from
// overflowing.
long long star_bonus(const model::juese& hero) {
    if (hero.xingxing < 0) return 0;
    const long long s = static_cast<long long>(hero.xingxing) + 1;
    return s * (s + 1) / 2;
}

Roster::Roster(app::denglu& controller) : controller_(controller) {
    controller_.on_row_tap(controller_.list_button_juese, [this](int k) {
        controller_.click_sound();
        open_detail(k);
    });
    controller_.wiring.at(app::WiringStep::rows, [this] {
        controller_.wire_row_buttons(controller_.list_button_juese, "list_button_juese", line_up_button,
                                     [this](int k) { line_up(k); });
    });
    controller_.wiring.at(app::WiringStep::arry_button4, [this] {
        controller_.on_click(hero_detail_panel, [this] { ui::Xianshi_dis(controller_.at(hero_detail_panel), 0); });
    });
    controller_.on_reply("get_juese", [this](const net::Parts& parts) { get_juese(parts); });
    controller_.on_reply("shangzheng", [this](const net::Parts& parts) { shangzheng(parts); });
    controller_.on_reply("zhuanhuang_send", [this](const net::Parts& parts) { zhuanhuang_send(parts); });
}

// Null for an index outside the list, which the callers below use as their range check.
const model::juese* Roster::hero(int k) const { return model::table_entry(list_juese, k); }

void Roster::get_juese(const net::Parts& parts) {
    model::decode_listing(model::listing::get_juese, parts, list_juese);
    draw_rows();
}

void Roster::draw_rows() {
    const std::vector<engine::Node*>& rows = controller_.list_button_juese;
    // Hiding all rows first removes those a shorter list no longer fills: with 3 heroes and 10
    // rows, 7 stay hidden.
    for (engine::Node* row : rows) ui::Xianshi_dis(*row, 0);
    const std::size_t drawn = std::min(list_juese.size(), rows.size());
    for (std::size_t k = 0; k < drawn; ++k) {
        const model::juese& hero = list_juese[k];
        engine::Node& row = *rows[k];
        controller_.set_sprite(ui::picture(row, row_portrait), model::juese_portrait(hero));
        if (const auto* name = model::table_entry(model::globe::juese_name_sz, hero.jid))
            ui::set_label(row, row_name, std::string(*name));
        // The formation label is not written here; it keeps its text until a shangzheng reply.
        ui::set_label(row, row_stars, model::juese_stars(hero));
        if (const auto element = model::juese_element(hero))
            ui::set_label(row, row_element, "职业:" + std::string(*element));
        ui::Xianshi_dis(row, 1);
    }
}

void Roster::shangzheng(const net::Parts& parts) {
    const int first = parts.integer(1);
    const int second = parts.integer(2);
    const std::size_t rows = std::min(list_juese.size(), controller_.list_button_juese.size());
    for (std::size_t k = 0; k < rows; ++k) {
        const int id = list_juese[k].id;
        std::string_view mark = not_lined_up;
        // Each row gets a mark, so a hero taken out of the line-up loses the old one. The first
        // place wins if both hold the same id, and an empty place matches no hero.
        if (first != no_hero && id == first) mark = formation_one;
        else if (second != no_hero && id == second) mark = formation_two;
        ui::set_label(*controller_.list_button_juese[k], row_formation, std::string(mark));
    }
}

void Roster::zhuanhuang_send(const net::Parts& parts) {
    ui::Xianshi_dis(controller_.at(hero_detail_panel), 0);
    // Only the exact text "s" reports a failure; anything else counts as converted. The detail
    // closes either way.
    controller_.text_dis_f(parts.at(1) == "s" ? conversion_failed : converted);
}

void Roster::open_detail(int k) {
    if (hero(k) == nullptr) return;
    // Set only after the check, so a tap on a row without a hero leaves the previous choice in
    // place.
    juese_int = k;
    chushi_juese_xq(k);
    ui::Xianshi_dis(controller_.at(hero_detail_panel), 1);
}

void Roster::chushi_juese_xq(int k) {
    const model::juese* shown = hero(k);
    if (shown == nullptr) return;
    const std::string bonus = net::render_int(star_bonus(*shown));
    ui::set_label(controller_.at(star_bonus_label), 0, "五属性增加:" + bonus + "%");
    // The skill text is completed by the bonus number, so the table entry has to end where that
    // number belongs.
    if (const auto* skill = model::table_entry(model::globe::juese_jineng_sz, shown->jid))
        ui::set_label(controller_.at(hero_skill_label), 0, std::string(*skill) + bonus);
    fill_hero_card(controller_, controller_.at(hero_detail_card), *shown);
}

void Roster::line_up(int k) {
    const model::juese* chosen = hero(k);
    if (chosen == nullptr) return;
    // Sends the hero's id, not the row number; the marks change only when the reply arrives.
    controller_.send(net::Request("shangzheng").number(chosen->id).with_session(controller_.session()));
}

}  // namespace pq::heroes
