#include "heroes/level_bar.hpp"

#include <algorithm>
#include <string>

#include "app/denglu.hpp"
#include "heroes/ids.hpp"
#include "ui/parts_of.hpp"

namespace pq::heroes {

LevelBar::LevelBar(app::denglu& controller) : controller_(controller) {
    controller_.on_reply("now_jy", [this](const net::Parts& parts) { now_jy(parts); });
}

void LevelBar::now_jy(const net::Parts& parts) {
    const std::string_view level = parts.at(1);
    const float needed = parts.decimal(2);
    const float current = parts.decimal(3);
    ui::set_label(controller_.at(level_label), 0,
                  "Lv:" + std::string(level) + " " + std::string(parts[3]) + "/" + std::string(parts[2]));
    // The image takes fills from 0 to 1 only; a level that needs nothing draws an empty bar.
    const float fill = needed == 0.0f ? 0.0f : current / needed;
    ui::picture(controller_.at(experience_fill), 0).fill_amount = std::clamp(fill, 0.0f, 1.0f);
}

}  // namespace pq::heroes
