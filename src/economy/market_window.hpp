#pragma once

namespace pq::app {
class denglu;
}

namespace pq::economy {

class EquipmentMarket;
class FruitMarket;

/// The market window: opening it on the equipment page, closing it, and its two tabs.
class MarketWindow {
public:
    MarketWindow(app::denglu& controller, EquipmentMarket& equipment, FruitMarket& fruit);

    /// Shows the fruit page (0) or the equipment page (any other) and paints the tabs.
    void jiaoyiXz(int sz);

private:
    void show_equipment_page();

    app::denglu& controller_;
    EquipmentMarket& equipment_;
    FruitMarket& fruit_;
};

}  // namespace pq::economy
