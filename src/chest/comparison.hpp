#pragma once

#include <optional>
#include <string_view>

#include "model/treasure_item.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}
namespace pq::engine {
class Node;
}

namespace pq::chest {

class ChestHistory;
class Countdowns;

/// The comparison of a treasure just rolled with the one worn: two cards, the new one with
/// an arrow per statistic, both with their effects by name. When the chest was opened
/// (`kai_baoxiang`) the comparison also decides: a new item with an effect worth keeping
/// waits for the player, any other is discarded by the countdown; then the chest button
/// shakes and the panel appears when the shake ends. A comparison sent again
/// (`kai_baoxiang2`) only shows the panel. Each opening's new item joins the history.
///
/// The reply is read whole before anything is drawn, so one that cannot be read (an item
/// with missing fields, a quality or trigram outside its table) draws nothing.
class Comparison {
public:
    static constexpr std::string_view up_arrow = "<color=#1ECD00> ↑</color>";
    static constexpr std::string_view down_arrow = "<color=#CC0007> ↓</color>";
    static constexpr std::string_view waiting_for_player = "等待玩家选择";

    Comparison(app::denglu& controller, Countdowns& countdowns, ChestHistory& history);

    void kai_baoxiang(const net::Parts& parts);
    void kai_baoxiang2(const net::Parts& parts);

    /// The arrow of one statistic: up when the new item is better or nothing is worn, none
    /// when equal, down when worse.
    static std::string_view arrow(int fresh, std::optional<int> worn);

private:
    struct Pair {
        model::TreasureItem fresh;
        std::optional<model::TreasureItem> worn;
    };
    static Pair read(const net::Parts& parts);
    void draw(const Pair& pair);
    void decide(const Pair& pair);
    void shake_chest();

    app::denglu& controller_;
    Countdowns& countdowns_;
    ChestHistory& history_;
};

}  // namespace pq::chest
