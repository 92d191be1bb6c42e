#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

class EquipmentList;

/// The five-element points of the hero and the pet, on the equipment page's element
/// buttons; a tap on one says what its points give on the tab shown.
class ElementPoints {
public:
    static constexpr int elements = 5;

    ElementPoints(app::denglu& controller, EquipmentList& equipment);

    /// Element button i: "当前金属性增加攻击:12%" for 4 metal points.
    void show_caption(int i);

    void wuxing(const net::Parts& parts);

private:
    /// The points of element i on the tab shown.
    int points(int i) const;

    app::denglu& controller_;
    EquipmentList& equipment_;
};

}  // namespace pq::heroes
