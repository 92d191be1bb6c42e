/*
 * Shows achievements one page at a time in a single set of twelve entry controls. Opening the
 * panel or tapping a tab goes through get_chengjiu, which sends the page number, and the reply is
 * written over the entries by show_page. The reply's page number is not looked at, so whatever
 * arrives last is what the entries show.
 */
#include "economy/quests/achievements.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/quests/ids.hpp"
#include "net/request.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::quests {

namespace {

constexpr int first_page = 0;
constexpr int second_page = 1;

// Inside an entry.
constexpr std::size_t entry_heading = 0;
constexpr std::size_t entry_description = 1;

}  // namespace

Achievements::Achievements(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(achievement_page_0_tab, [this] { get_chengjiu(first_page); });
        controller_.on_click(achievement_page_1_tab, [this] { get_chengjiu(second_page); });
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        // Opening starts from the first page each time, whichever tab was chosen before.
        controller_.on_click(achievements_button, [this] {
            ui::Xianshi_dis(controller_.at(achievements_panel), 1);
            get_chengjiu(first_page);
        });
        controller_.on_click(achievements_panel, [this] { ui::Xianshi_dis(controller_.at(achievements_panel), 0); });
    });
    controller_.on_reply("get_chengjiu", [this](const net::Parts& parts) { show_page(parts); });
}

void Achievements::get_chengjiu(int page) {
    // The page number doubles as the index of the tab to paint, so the tab list must keep the
    // pages' order.
    ui::heibai_sz(controller_.list_button_chengjiu, page);
    controller_.send(net::Request("get_chengjiu").number(page).with_session(controller_.session()));
}

void Achievements::show_page(const net::Parts& parts) {
    for (std::size_t k = 0; k < achievement_entries.size(); ++k) {
        // Entry k sits in part k + 1: entry 0 in part 1, entry 11 in part 12. Parts are
        // positional, so the first one missing ends the page.
        if (!parts.has(k + 1)) return;
        const net::Parts fields(parts[k + 1], '[', "field");
        // A short entry is skipped alone, and those after it are still shown.
        if (fields.size() < 3) continue;
        engine::Node& entry = controller_.at(achievement_entries[k]);
        // Fields "A", "3/10" and "text" give the heading "A(3/10)" and the description "text".
        ui::set_label(entry, entry_heading, std::string(fields[0]) + "(" + std::string(fields[1]) + ")");
        ui::set_label(entry, entry_description, std::string(fields[2]));
    }
}

}  // namespace pq::economy::quests
