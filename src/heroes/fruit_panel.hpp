#pragma once

#include <array>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The attribute fruit panel of the backpack: how many fruits the player holds and
/// offers, what eating the next one raises and how many it takes, eating one, and
/// offering some on the market.
class FruitPanel {
public:
    /// The fruit of each attribute: strength, agility, intelligence.
    static constexpr std::array<std::string_view, 3> fruit_names = {"力量", "身法", "智慧"};

    static constexpr std::string_view quantity_needed = "数量不能为0";

    explicit FruitPanel(app::denglu& controller);

    /// Which fruit the panel is about. Nothing in the game changes it, so it stays the
    /// strength fruit.
    int int_beibao = 0;

    /// Parts: 1 fruits held, 2 fruits offered, 3 the suggested offer price, 4 the
    /// attribute now, 5 one less than the fruits the next raise needs.
    void get_beibao(const net::Parts& parts);
    /// Offers the number of fruits typed at the unit price typed (the server suggests one).
    void list_for_sale();

private:
    app::denglu& controller_;
};

}  // namespace pq::heroes
