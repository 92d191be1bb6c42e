#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/node.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// A button's two colours: its background and its caption.
struct Look {
    engine::Color background;
    engine::Color caption;
};

/// The hunting areas, by the index the server confirms a move with.
inline constexpr std::array<std::string_view, 30> ditu_name_sz{
    "无尽森林 Lv1-5",     "无尽森林 Lv6-10",    "无尽森林 Lv11-15",   "无尽森林 Lv16-20",
    "无尽森林 Lv21-25",   "无尽森林 Lv26-30",   "艾森大陆 Lv30-35",   "艾森大陆 Lv36-40",
    "艾森大陆 Lv41-45",   "艾森大陆 Lv46-50",   "艾森大陆 Lv51-55",   "艾森大陆 Lv56-60",
    "艾森大陆 Lv61-65",   "艾森大陆 Lv66-70",   "艾森大陆 Lv71-75",   "艾森大陆 Lv76-80",
    "艾森大陆 Lv81-85",   "艾森大陆 Lv85-90",   "艾森大陆 Lv91-95",   "艾森大陆 Lv96-100",
    "艾森大陆 Lv101-105", "艾森大陆 Lv106-110", "艾森大陆 Lv111-115", "艾森大陆 Lv116-120",
    "艾森大陆 Lv121-125", "艾森大陆 Lv126-130", "艾森大陆 Lv131-135", "艾森大陆 Lv136-140",
    "艾森大陆 Lv141-145", "艾森大陆 Lv146-150",
};

/// Travel between the hunting areas. The territory window lists all thirty: the six
/// travel buttons of the forest, then a scrolling grid of the rest; the current area is
/// marked and each one the server would refuse says from which level it opens. The server
/// confirms a move with the area's index; the area's name replaces the one shown and the
/// window closes.
///
/// When the player's level outgrows the area, a notice names the area to go to and the
/// territory button is lit until they are there; with the preference "自动前往更高区域"
/// (off unless chosen) the move is asked for at once, as a tap would.
class Travel {
public:
    /// The preference that travels by itself: 1 on, 0 (or missing) off.
    static constexpr std::string_view auto_travel_key = "auto_travel";

    explicit Travel(app::denglu& controller);

    /// Asks to move to area k.
    void ditu_change(int k);
    /// Part 1 the area's index.
    void ditu_change(const net::Parts& parts);
    /// The player's level, as the server names it.
    void level(int n);

    /// The button of area k (the six travel buttons, then the grid).
    engine::Node& area_button(int k) const { return *buttons_.at(static_cast<std::size_t>(k)); }
    static std::string notice_text(int k);

private:
    void build_area_buttons();
    /// Paints every area's button from the level and the current area.
    void draw();
    /// Tells the player (or travels, when they chose so) when their level outgrows the area.
    void advise();
    bool auto_travel() const;
    void switch_auto_travel();
    void light_territory_button(bool lit);

    app::denglu& controller_;
    std::vector<engine::Node*> buttons_;
    Look territory_look_;  ///< the territory button as the scene draws it, unlit
    int area_ = -1;   ///< as the server last confirmed it; -1 before it has
    int level_ = 0;   ///< 0 before the server has named it
    int advised_ = -1;    ///< the area the last notice named, so it is said once
    int requested_ = -1;  ///< the area travelling by itself asked for and waits on
};

}  // namespace pq::battle
