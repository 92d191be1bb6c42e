#pragma once

#include <array>
#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::battle {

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

/// The six travel buttons of the territory window. The server confirms a move with the
/// area's index; the area's name replaces the one shown and the window closes.
class Travel {
public:
    explicit Travel(app::denglu& controller);

    /// Asks to move to area k.
    void ditu_change(int k);
    /// Part 1 the area's index.
    void ditu_change(const net::Parts& parts);

private:
    app::denglu& controller_;
};

}  // namespace pq::battle
