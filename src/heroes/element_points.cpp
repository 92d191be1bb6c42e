/*
 * Keeps the ten element points in the controller's wuxing_sz, the hero's five first and the pet's
 * after them, and has EquipmentList draw them. The tab in wq_style decides which half a tap reads.
 */
#include "heroes/element_points.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "heroes/equipment_list.hpp"
#include "heroes/hero_or_pet.hpp"
#include "heroes/ids.hpp"
#include "model/controller_tables.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"

namespace pq::heroes {

namespace {


}  // namespace

ElementPoints::ElementPoints(app::denglu& controller, EquipmentList& equipment)
    : controller_(controller), equipment_(equipment) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        for (int i = 0; i < elements; ++i)
            controller_.on_click(*element_buttons[static_cast<std::size_t>(i)], [this, i] { show_caption(i); },
                                 app::Sound::silent);
    });
    controller_.on_reply("wuxing", [this](const net::Parts& parts) { wuxing(parts); });
}

int ElementPoints::points(int i) const {
    // Element 2 is index 2 for the hero and 2 + 5 = 7 for the pet.
    return controller_.wuxing_sz[static_cast<std::size_t>(equipment_.wq_style == pet_side ? i + elements : i)];
}

void ElementPoints::show_caption(int i) {
    const auto k = static_cast<std::size_t>(i);
    // Widened before multiplying, so large points cannot overflow an int.
    const long long percent = static_cast<long long>(points(i)) * model::wuxing_add[k];
    ui::set_label(controller_.at(element_caption), 0, std::string(model::wuxing_xg[k]) + net::render_int(percent) + "%");
}

void ElementPoints::wuxing(const net::Parts& parts) {
    // All ten read before any changes: a reply short of points changes none.
    std::array<int, 2 * elements> read{};
    for (std::size_t side = 0; side < 2; ++side) {
        // Part 1 holds the hero's points and part 2 the pet's.
        const net::Parts points(parts.at(side + 1), net::item_separator, "element point");
        for (std::size_t i = 0; i < elements; ++i) read[side * elements + i] = points.integer(i);
    }
    controller_.wuxing_sz = read;
    // Redraws the tab shown and blanks the caption, which may quote the old points.
    equipment_.draw_elements(equipment_.wq_style);
}

}  // namespace pq::heroes
