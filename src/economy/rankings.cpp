/*
 * Shows one server ranking at a time in rows that already exist in the scene. The opening button
 * shows the panel and sends get_paihang without a kind, while a tab click records its kind,
 * repaints the tabs and sends that kind along. Both requests use the same command, and its reply
 * handler writes the entries into the rows from the top.
 */
#include "economy/rankings.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "economy/player_text.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/highlight.hpp"
#include "ui/visibility.hpp"

namespace pq::economy {

namespace {

/// The ranking the window opens on without naming one: the server's level ranking, kind 0.
constexpr int default_ranking = 0;

}  // namespace

Rankings::Rankings(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button4, [this] {
        controller_.on_click(rankings_button, [this] {
            ui::Xianshi_dis(controller_.at(ranking_panel), 1);
            paint_tabs(default_ranking);
            controller_.send_request("get_paihang");
        });
        controller_.on_click(ranking_panel, [this] { ui::Xianshi_dis(controller_.at(ranking_panel), 0); });
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        // A button's place in ranking_kind_buttons is the kind it requests, so reordering that
        // array changes which ranking each tab asks for.
        for (std::size_t k = 0; k < ranking_kind_buttons.size(); ++k)
            controller_.on_click(*ranking_kind_buttons[k], [this, k] { get_paihang(static_cast<int>(k)); });
    });
    controller_.on_reply("get_paihang", [this](const net::Parts& parts) { get_paihang(parts); });
}

void Rankings::paint_tabs(int kind) {
    std::array<engine::Node*, ranking_kind_buttons.size()> tabs{};
    for (std::size_t k = 0; k < tabs.size(); ++k) tabs[k] = &controller_.at(*ranking_kind_buttons[k]);
    ui::heibai_sz(tabs, kind);
}

void Rankings::get_paihang(int kind) {
    int_paihang = kind;
    paint_tabs(kind);
    controller_.send(net::Request("get_paihang").number(kind).with_session(controller_.session()));
}

void Rankings::get_paihang(const net::Parts& parts) {
    engine::Node& rows = controller_.at(ranking_rows);
    for (std::size_t v = 1; v < parts.size(); ++v) {
        // Each entry takes two consecutive texts: part 1 fills texts 0 and 1, part 3 fills texts 4
        // and 5. Part 0 is not an entry.
        engine::Text* name = rows.text_in(2 * v - 2);
        engine::Text* level = rows.text_in(2 * v - 1);
        if (name == nullptr || level == nullptr) return;
        const net::Parts entry(parts.at(v), net::item_separator, "field");
        const std::string player = as_plain_text(entry.at(0));  // a name the player chose
        const std::string player_level(entry.at(1));
        name->text = net::render_int(static_cast<long long>(v)) + "   " + player;
        level->text = "   等级:" + player_level;
    }
}

}  // namespace pq::economy
