#pragma once

#include <vector>

#include "engine/node.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The fruit page of the market: the listings of one attribute fruit, each with its
/// quantity and unit price. Fruits are offered from the backpack's fruit panel.
class FruitMarket {
public:
    explicit FruitMarket(app::denglu& controller);

    int int_jiaoyi = 0;  ///< the fruit shown: 0 力量, 1 身法, 2 智慧
    std::vector<engine::Node*> list_button_jiaoyi;  ///< a row per listing, rebuilt on each answer
    std::vector<int> list_jiaoyi_id;                ///< the listing id of each row

    /// Shows fruit `sz`: asks for its listings.
    void get_jiaoyi(int sz);

    /// Parts from 1: one listing each, quantity, unit price and listing id joined by '['.
    void get_jiaoyi(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::economy
