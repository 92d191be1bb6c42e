/*
 * Lists the market's offers for one kind of fruit. Choosing a kind stores it in `int_jiaoyi`,
 * highlights its button and sends a request; the reply rebuilds the rows and takes their fruit
 * name from that stored kind, as the listing fields read here hold only quantity, price and id.
 * `list_button_jiaoyi` and `list_jiaoyi_id` run in parallel, one entry per row.
 */
#include "economy/fruit_market.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "heroes/fruit_panel.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/empty_note.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"

namespace pq::economy {

FruitMarket::FruitMarket(app::denglu& controller) : controller_(controller) {
    controller_.name_row_list("list_button_jiaoyi", list_button_jiaoyi);
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        for (std::size_t k = 0; k < fruit_kind_buttons.size(); ++k)
            controller_.on_click(*fruit_kind_buttons[k], [this, k] { get_jiaoyi(static_cast<int>(k)); });
    });
    controller_.on_reply("get_jiaoyi", [this](const net::Parts& parts) { get_jiaoyi(parts); });
}

void FruitMarket::get_jiaoyi(int sz) {
    int_jiaoyi = sz;
    std::array<engine::Node*, fruit_kind_buttons.size()> kinds{};
    for (std::size_t k = 0; k < kinds.size(); ++k) kinds[k] = &controller_.at(*fruit_kind_buttons[k]);
    ui::heibai_sz(kinds, sz);  // the kind whose listings are shown
    controller_.send(net::Request("get_jiaoyi").number(sz).with_session(controller_.session()));
}

void FruitMarket::get_jiaoyi(const net::Parts& parts) {
    list_button_jiaoyi.clear();
    list_jiaoyi_id.clear();
    engine::Node& container = controller_.at(fruit_listings);
    container.destroy_children();
    // Part 0 is not a listing, so a reply of one part or none means there is nothing on offer.
    ui::show_empty_note(controller_.at(fruit_page), parts.size() <= 1);
    const auto* fruit = model::table_entry(heroes::FruitPanel::fruit_names, int_jiaoyi);
    // A kind outside the name table gives an empty name, and the rows are still built.
    const std::string kind = fruit != nullptr ? std::string(*fruit) : std::string();
    for (std::size_t k = 1; k < parts.size(); ++k) {
        // Read whole before the row is made, so the rows and the ids stay paired.
        const net::Parts listing(parts.at(k), net::record_separator, "field");
        // A part "50[3[812" gives quantity 50, unit price 3 and listing id 812; the first two stay
        // text.
        const std::string quantity(listing.at(0));
        const std::string price(listing.at(1));
        const int id = listing.integer(2);
        engine::Node& row = container.add_child(controller_.at(fruit_row_template).clone());
        list_button_jiaoyi.push_back(&row);
        ui::set_label(row, 0, kind);
        ui::set_label(row, 1, kind + "果实 数量:" + quantity);
        ui::set_label(row, 2, kind + "单价:" + price);
        list_jiaoyi_id.push_back(id);
    }
}

}  // namespace pq::economy
