/*
 * Opens and closes the market window and switches between its two pages. Opening the window and
 * tapping the equipment tab both go through show_equipment_page, and the fruit tab follows the
 * same order: jiaoyiXz swaps the pages and the tab paint, then that page's market object is
 * called. Both market objects are held by reference, so they must outlive this one.
 */
#include "economy/market_window.hpp"

#include "app/denglu.hpp"
#include "economy/equipment_market.hpp"
#include "economy/fruit_market.hpp"
#include "economy/ids.hpp"
#include "ui/highlight.hpp"
#include "ui/visibility.hpp"

namespace pq::economy {

namespace {

constexpr int fruit_page_choice = 0;
constexpr int equipment_page_choice = 1;

}  // namespace

MarketWindow::MarketWindow(app::denglu& controller, EquipmentMarket& equipment, FruitMarket& fruit)
    : controller_(controller), equipment_(equipment), fruit_(fruit) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(market_button, [this] {
            ui::Xianshi_dis(controller_.at(market_window), 1);
            show_equipment_page();
        });
        controller_.on_click(market_window, [this] { ui::Xianshi_dis(controller_.at(market_window), 0); });
        controller_.on_click(equipment_market_tab, [this] { show_equipment_page(); });
        controller_.on_click(fruit_market_tab, [this] {
            jiaoyiXz(fruit_page_choice);
            fruit_.get_jiaoyi(0);
        });
    });
}

void MarketWindow::jiaoyiXz(int sz) {
    const bool fruit = sz == fruit_page_choice;
    ui::Xianshi_image_dis(controller_.at(fruit_page), fruit ? 1 : 0);
    ui::Xianshi_image_dis(controller_.at(equipment_page), fruit ? 0 : 1);
    // The flag is true for the tab that is not chosen, so the two calls get opposite values: with
    // sz 0 the fruit tab gets false and the equipment tab true.
    ui::heibai(controller_.at(fruit_market_tab), !fruit);
    ui::heibai(controller_.at(equipment_market_tab), fruit);
}

void MarketWindow::show_equipment_page() {
    jiaoyiXz(equipment_page_choice);
    equipment_.get_jiaoyi2(0, 0);
}

}  // namespace pq::economy
