/*
 * Sends the player's moves between hunting areas and repaints the area buttons and the territory
 * button to match. A tap or automatic travel sends a request and leaves the marked area alone; the
 * server's reply then sets area_, as level reports set level_, and both go on to draw() and
 * advise(). The buttons are collected when the wiring step runs, and a button's place in buttons_
 * is its area's index, which the drawing relies on.
 */
#include "battle/travel.hpp"

#include <string>

#include "app/denglu.hpp"
#include "battle/hunting_areas.hpp"
#include "battle/ids.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

namespace {

constexpr std::array<const ControlId*, 6> travel_buttons{&travel_0_button, &travel_1_button, &travel_2_button,
                                                         &travel_3_button, &travel_4_button, &travel_5_button};

constexpr Look open_look{{0.227f, 0.278f, 0.388f}, {0.933f, 0.949f, 0.980f}};    // the scene's buttons
constexpr Look current_look{{0.949f, 0.757f, 0.306f}, {0.122f, 0.153f, 0.220f}};  // the title's gold
constexpr Look locked_look{{0.180f, 0.200f, 0.250f}, {0.500f, 0.530f, 0.600f}};

Look look_of(engine::Node& button) {
    Look look = open_look;
    // A button without this part keeps open_look's colour for it.
    if (const engine::Image* background = button.image_in(0)) look.background = background->color;
    if (const engine::Text* caption = button.text_in(0)) look.caption = caption->color;
    return look;
}

void paint(engine::Node& button, const Look& look) {
    if (engine::Image* background = button.image_in(0)) background->color = look.background;
    if (engine::Text* caption = button.text_in(0)) caption->color = look.caption;
}

/// "Lv31-35": the level range of the area's name.
std::string_view range_of(int k) {
    const std::string_view name = ditu_name_sz[static_cast<std::size_t>(k)];
    // "无尽森林 Lv6-10" gives "Lv6-10". Without a space find() returns npos, and npos + 1 wraps to 0,
    // so the whole name comes back.
    return name.substr(name.find(' ') + 1);
}

}  // namespace

Travel::Travel(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        for (std::size_t k = 0; k < travel_buttons.size(); ++k) {
            buttons_.push_back(&controller_.at(*travel_buttons[k]));
            controller_.on_click(*travel_buttons[k], [this, k] { ditu_change(static_cast<int>(k)); });
        }
        build_area_buttons();
        // Must be read while the button is still unlit: light_territory_button(false) paints this
        // look back.
        territory_look_ = look_of(controller_.at(territory_button));
        controller_.on_click(auto_travel_button, [this] { switch_auto_travel(); });
        draw();
    });
    controller_.on_reply("ditu_change", [this](const net::Parts& parts) { ditu_change(parts); });
    controller_.on_level.push_back([this](int n) { level(n); });
}

void Travel::build_area_buttons() {
    engine::Node& rows = controller_.at(area_rows);
    const engine::Node& pattern = controller_.at(area_button_template);
    // Goes on at 6, so that area 6 lands at buttons_[6]; the six travel buttons have to be pushed
    // before this runs.
    for (int k = static_cast<int>(travel_buttons.size()); k < areas::count; ++k) {
        engine::Node& button = rows.add_child(pattern.clone());
        buttons_.push_back(&button);
        controller_.on_click(button, "area_button " + net::render_int(k), [this, k] { ditu_change(k); });
    }
}

void Travel::ditu_change(int k) {
    controller_.send(net::Request("ditu_change").number(k).with_session(controller_.session()));
}

void Travel::ditu_change(const net::Parts& parts) {
    if (parts.size() < 2) return;
    const std::string_view* name = model::table_entry(ditu_name_sz, parts.integer(1));
    // An index without a name is dropped before area_ changes, so area_ is either -1 or an index
    // into the names.
    if (name == nullptr) return;
    area_ = static_cast<int>(parts.integer(1));
    // A confirmed move ends the wait, even when it names another area than the one asked for: with
    // 2 requested and 1 confirmed, advise() below is free to ask for 2 again.
    requested_ = -1;
    ui::set_label(controller_.at(hunting_area_label), 0, std::string(*name));
    ui::Xianshi_dis(controller_.at(territory_window), 0);
    draw();
    advise();
}

void Travel::level(int n) {
    // Keeps 0 free to mean that no level has come yet.
    if (n < 1) return;
    level_ = n;
    draw();
    advise();
}

std::string Travel::notice_text(int k) {
    return "等级已超过当前区域,请在领地前往" + std::string(ditu_name_sz[static_cast<std::size_t>(k)]);
}

void Travel::draw() {
    for (int k = 0; k < static_cast<int>(buttons_.size()); ++k) {
        engine::Node& button = *buttons_[static_cast<std::size_t>(k)];
        std::string caption(range_of(k));
        // While the level is unknown (0) no area counts as locked.
        const bool locked = level_ > 0 && level_ < areas::entry_level(k);
        // Tested before locked, so the area the player is in stays gold even when their level is
        // below its entry level.
        if (k == area_) {
            caption += " (当前)";
            paint(button, current_look);
        } else if (locked) {
            caption += " (" + net::render_int(areas::entry_level(k)) + "级)";
            paint(button, locked_look);
        } else {
            paint(button, open_look);
        }
        ui::set_label(button, 0, caption);
    }
    ui::set_label(controller_.at(auto_travel_button), 0,
                  std::string("自动前往更高区域:") + (auto_travel() ? "开" : "关"));
}

void Travel::advise() {
    if (area_ < 0 || level_ < 1) return;
    const int best = areas::fitting_area(level_);
    // The player is where they should be, or further on. Forgetting the advised area lets the same
    // notice appear again if they later fall behind it.
    if (best <= area_) {
        advised_ = -1;
        return light_territory_button(false);
    }
    // In a demon-cave room the player hunts there, not in the area: leave them be.
    if (!ui::is_shown(controller_.at(battlefield))) return;
    light_territory_button(true);
    if (auto_travel()) {
        // Level reports can arrive while a move is still unanswered; remembering the area asked
        // for keeps each of them from sending the same request again.
        if (requested_ != best) ditu_change(best);
        requested_ = best;
        return;
    }
    if (advised_ == best) return;
    advised_ = best;
    controller_.text_dis_f(notice_text(best));
}

bool Travel::auto_travel() const { return controller_.device.preferences.get_int(auto_travel_key, 0) == 1; }

void Travel::switch_auto_travel() {
    engine::Preferences& preferences = controller_.device.preferences;
    preferences.set_int(auto_travel_key, auto_travel() ? 0 : 1);
    preferences.save();
    draw();
    // Switching on while the level already outgrows the area asks for the move now, without
    // waiting for the next level report.
    advise();
}

void Travel::light_territory_button(bool lit) {
    paint(controller_.at(territory_button), lit ? current_look : territory_look_);
}

}  // namespace pq::battle
