/*
 * Runs the cave from tier list to room. Choosing a tier asks for its rooms, the reply builds one
 * row per room, viewing a row asks for the details and opens the dialog, and entering swaps the
 * battlefield for the room view. The chosen tier and room are remembered in int_room_jie and
 * int_room_sz, which later requests and labels read, so a tier is chosen before a room.
 */
#include "battle/cave_rooms.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "app/denglu.hpp"
#include "app/sign_in.hpp"
#include "battle/ids.hpp"
#include "engine/node.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

namespace {

// Place 0 holds the first occupant listed; places 1 to 5 are the seats a new room resets.
constexpr std::array<const ControlId*, 6> places{&room_seat_0, &room_seat_1, &room_seat_2,
                                                 &room_seat_3, &room_seat_4, &room_seat_5};
// Place 0 is left out of the reset and changes only when an occupant is listed for it.
constexpr std::size_t first_seat = 1;
constexpr std::size_t blanked_labels = 15;
constexpr int room_message_field_index = 5;

// The room title's random look: each colour channel (n + 6) / 255 with n in 0..199, size 55..64.
constexpr int colour_spread = 199;
constexpr int colour_base = 6;
constexpr int title_size = 55;
constexpr int title_size_spread = 9;

// Tiers count from 0 inside and from 1 on screen: tier 0 reads "1阶魔洞". The sum is done in long
// long so that the largest int cannot overflow.
std::string tier_name(int tier) { return net::render_int(static_cast<long long>(tier) + 1) + "阶魔洞"; }

}  // namespace

CaveRooms::CaveRooms(app::denglu& controller) : controller_(controller) {
    controller_.on_row_tap(controller_.list_button_xzfj, [this](int i) {
        controller_.click_sound();
        choose_tier(i);
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(room_dialog, [this] { ui::Xianshi_dis(controller_.at(room_dialog), 0); });
        controller_.on_click(enter_room_button, [this] { enter_room(); });
        controller_.on_click(leave_room_button, [this] { leave_room(); });
    });
    controller_.on_reply("get_room", [this](const net::Parts& parts) { get_room(parts); });
    controller_.on_reply("get_roomxq", [this](const net::Parts& parts) { get_roomxq(parts); });
    controller_.on_reply("jinru_room", [this](const net::Parts& parts) { jinru_room(parts); });
}

void CaveRooms::choose_tier(int i) {
    ui::heibai_sz(controller_.list_button_xzfj, i);
    // Stored for get_room(), which labels the rows with this tier, and for the later room
    // requests.
    int_room_jie = i;
    controller_.send(net::Request("get_room").number(i).with_session(controller_.session()));
}

void CaveRooms::view_room(int r) {
    int_room_sz = r;
    controller_.send(net::Request("get_roomxq").number(int_room_jie).number(r).with_session(controller_.session()));
}

void CaveRooms::enter_room() {
    // The player's typed message goes along as a text field of the request.
    const std::string& message = controller_.field_text(room_message_field_index);
    const bool sent = controller_.send(net::Request("jinru_room")
                                           .number(int_room_jie)
                                           .number(int_room_sz)
                                           .text(message)
                                           .with_session(controller_.session()));
    // When send() reports that nothing was sent, the player gets the sign-in's notice about
    // special characters.
    if (!sent) controller_.text_dis_f(app::SignIn::special_characters);
}

void CaveRooms::leave_room() {
    // Leaving is purely a change of view: no request goes out, and the battlefield takes the
    // room's place again.
    ui::Xianshi_dis(controller_.at(leave_room_button), 0);
    ui::Xianshi_image_dis(controller_.at(battlefield), 1);
    ui::Xianshi_image_dis(controller_.at(room_view), 0);
}

void CaveRooms::get_room(const net::Parts& parts) {
    // The list points at rows that destroy_children() is about to delete, so it is emptied first.
    list_image_room.clear();
    engine::Node& container = controller_.at(room_rows);
    container.destroy_children();
    const engine::Node& pattern = controller_.at(room_row_template);
    for (std::size_t k = 1; k < parts.size(); ++k) {
        const net::Parts room(parts[k], net::record_separator, "field");
        // A room with fewer than two fields ends the list; the rows built before it stay.
        if (room.size() < 2) return;
        engine::Node& row = container.add_child(pattern.clone());
        list_image_room.push_back(&row);
        // Field 0 is the number of people and field 1 the elite monsters. The label uses k, which
        // starts at 1.
        ui::set_label(row, 0, tier_name(int_room_jie) + " " + net::render_int(static_cast<long long>(k)) + "房 人数:" +
                                  std::string(room[0]) + ",精英怪:" + std::string(room[1]));
        engine::Node* view = row.button_node_in(0);
        if (view == nullptr) throw std::logic_error("the room row template has no button");
        // Requests count rooms from 0, so the row labelled "1房" asks for room 0. The handler
        // captures r by value because it runs long after the loop has ended.
        const int r = static_cast<int>(k) - 1;
        controller_.on_click(*view, "room " + net::render_int(r), [this, r] { view_room(r); });
        ui::set_label(controller_.at(cave_title_label), 0, tier_name(int_room_jie));
    }
}

void CaveRooms::get_roomxq(const net::Parts& parts) {
    // Both the text (part 1) and the title (part 2) are needed; a shorter reply leaves the dialog
    // as it was.
    if (parts.size() < 3) return;
    std::uniform_int_distribution<int> channel(0, colour_spread);
    std::uniform_int_distribution<int> size(0, title_size_spread);
    engine::Text& title = ui::label(controller_.at(room_title_label), 0);
    const auto shade = [&] { return static_cast<float>(channel(random_) + colour_base) / 255.0f; };
    // Three separate draws, one per channel, so the title can take any hue. The range 6 to 205 out
    // of 255 keeps it from reaching full brightness.
    const float r = shade(), g = shade(), b = shade();
    title.color = engine::Color{r, g, b, 1};
    title.font_size = title_size + size(random_);
    ui::set_label(controller_.at(room_text_label), 0, std::string(parts[1]));
    title.text = std::string(parts[2]);
    ui::Xianshi_dis(controller_.at(room_dialog), 1);
}

void CaveRooms::jinru_room(const net::Parts& parts) {
    ui::Xianshi_dis(controller_.at(room_dialog), 0);
    ui::Xianshi_image_dis(controller_.at(battlefield), 0);
    // Seats 1 to 5 first go back to a full bar and the waiting text, so those without an occupant
    // in this reply do not show someone from an earlier room.
    for (std::size_t s = first_seat; s < places.size(); ++s) {
        engine::Node& seat = controller_.at(*places[s]);
        ui::picture(seat, seat_bar).fill_amount = 1;
        ui::set_label(seat, 0, std::string(waiting_seat));
    }
    for (std::size_t p = 1; p < parts.size(); ++p) {
        // Part p fills place p - 1: part 1 goes to place 0 and part 6 to place 5. Further parts
        // are ignored.
        if (p - 1 >= places.size()) break;
        const net::Parts occupant(parts[p], net::record_separator, "field");
        if (occupant.size() < 2) break;
        float health = 0;
        // An unreadable health ends the filling before the seat is touched; the seats after it
        // keep their waiting look.
        if (!net::parse_float(occupant[1], health)) break;
        engine::Node& seat = controller_.at(*places[p - 1]);
        // The bar takes a fraction, so 1.3 shows as full and -0.2 as empty.
        ui::picture(seat, seat_bar).fill_amount = std::clamp(health, 0.0f, 1.0f);
        ui::set_label(seat, 0, std::string(occupant[0]));
    }
    // The log starts afresh in a new room, and the panel is redrawn to show it empty.
    controller_.globe.rizhi.clear();
    controller_.rizhi_dis();
    std::vector<engine::Node*>& labels = controller_.globe.list_text;
    // Blanks at most the first 15 shared labels, stopping sooner if there are fewer, and passes
    // over nodes without text.
    for (std::size_t k = 0; k < labels.size() && k < blanked_labels; ++k)
        if (engine::Text* text = labels[k]->text_in(0)) text->text.clear();
    ui::Xianshi_image_dis(controller_.at(room_view), 1);
    // The way back out: it hides itself when used, so every entry shows it again.
    ui::Xianshi_dis(controller_.at(leave_room_button), 1);
}

}  // namespace pq::battle
