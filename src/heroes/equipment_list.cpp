/*
 * Holds the player's pieces in list_wuqi and draws them as bag rows and worn slots for the hero's
 * or the pet's tab. Replies change the list and then call wuqi_dis, which rebuilds the page from
 * it. A tap on a row or slot goes through ask_detail, which records the position in int_wuqi;
 * selected() and the later actions depend on it. Rows carry positions in the list, so a change to
 * the list must be followed by a redraw.
 */
#include "heroes/equipment_list.hpp"

#include <string>

#include "app/denglu.hpp"
#include "heroes/hero_or_pet.hpp"
#include "heroes/ids.hpp"
#include "heroes/piece_look.hpp"
#include "heroes/typed_request.hpp"
#include "model/controller_tables.hpp"
#include "model/listing.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

constexpr int slot_count = 5;
constexpr int elements = 5;

// Inside a bag row, depth-first.
constexpr PieceLabels bag_row_labels{.name = 0, .lock = 1, .enhancement = 3};
// This mark takes label 2 of a bag row, which is why the enhancement is label 3 there and label 2
// in a slot.
constexpr std::size_t row_tradable = 2;
// Inside a slot.
constexpr PieceLabels slot_labels{.name = 0, .lock = 1, .enhancement = 2};

// An empty slot: a grey frame on a lighter grey tint.
constexpr engine::Color empty_frame = engine::Color::grey(0.309804f);
constexpr engine::Color empty_tint = engine::Color::grey(0.556863f);

}  // namespace

EquipmentList::EquipmentList(app::denglu& controller) : controller_(controller) {
    // Lets code that knows only the controller redraw the page.
    controller_.wuqi_dis = [this](int style) { wuqi_dis(style); };
    controller_.name_row_list("list_button_wuqi", list_button_wuqi);
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(to_equipment_button, [this] {
            ui::Xianshi_dis(controller_.at(equipment_screen), 1);
            show_tab(hero_side);
            controller_.send_request("get_baodi");
            ui::Xianshi_dis(controller_.at(items_screen), 0);
        });
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(hero_equipment_tab, [this] { show_tab(hero_side); });
        controller_.on_click(pet_equipment_tab, [this] { show_tab(pet_side); });
        for (int s = 0; s < slot_count; ++s)
            controller_.on_click(*equipment_slots[static_cast<std::size_t>(s)], [this, s] { wuqi_upXq(s); });
        controller_.on_click(equipment_search_button, [this] { search(); });
    });
    controller_.on_reply("getwuqi", [this](const net::Parts& parts) { getwuqi(parts); });
    controller_.on_reply("wuqi_add", [this](const net::Parts& parts) { wuqi_add(parts); });
    controller_.on_reply("wq_sl", [this](const net::Parts& parts) { wq_sl(parts); });
}

// Null when int_wuqi is outside the list. Use the pointer before adding or erasing pieces, since
// either can move them.
model::wuqi* EquipmentList::selected() { return model::table_entry(list_wuqi, int_wuqi); }

void EquipmentList::show_tab(int style) {
    // The flag is true for the tab that is not shown.
    ui::heibai(controller_.at(hero_equipment_tab), style != hero_side);
    ui::heibai(controller_.at(pet_equipment_tab), style == hero_side);
    wuqi_dis(style);
}

void EquipmentList::wuqi_dis(int sz) {
    // Set first, because taps and captions read the tab from wq_style and not from the argument.
    wq_style = sz;
    draw_elements(sz);
    // The row pointers are dropped before the rows they point to are destroyed.
    list_button_wuqi.clear();
    controller_.at(equipment_bag).destroy_children();
    reset_slots();
    // The sign of shiyong tells the wearer: -3 is the pet's third slot, so on the pet's tab -3 *
    // -1 = 3 is drawn, while on the hero's tab -3 fails the range test.
    const long long tab_sign = sz == pet_side ? -1 : 1;
    for (std::size_t i = 0; i < list_wuqi.size(); ++i) {
        const model::wuqi& piece = list_wuqi[i];
        const long long slot = piece.shiyong * tab_sign;  // widened: the server may send any number
        if (piece.shiyong == 0) draw_bag_row(piece, static_cast<int>(i));
        else if (slot >= 1 && slot <= slot_count) draw_slot(piece, static_cast<std::size_t>(slot));
        // Worn by the other one, or nowhere the game knows: not drawn.
    }
}

void EquipmentList::draw_elements(int sz) {
    // The hero's points start at index 0 and the pet's at 5.
    const std::size_t first_point = sz == hero_side ? 0 : elements;
    for (std::size_t i = 0; i < elements; ++i) {
        const std::string points = net::render_int(controller_.wuxing_sz[first_point + i]);
        ui::set_label(controller_.at(*element_buttons[i]), 0, std::string(model::wx_str[i]) + "(" + points + ")");
    }
    // The caption describes one element on one tab, so it would be wrong after a switch.
    ui::set_label(controller_.at(element_caption), 0, "");
}

void EquipmentList::reset_slots() {
    for (std::size_t s = 0; s < slot_count; ++s) {
        engine::Node& slot = controller_.at(*equipment_slots[s]);
        // The enhancement label is cleared too, so an emptied slot shows no "+n" of what left it.
        for (std::size_t label : {slot_labels.name, slot_labels.lock, slot_labels.enhancement})
            ui::set_label(slot, label, "");
        ui::picture(slot, piece_frame).color = empty_frame;
        ui::picture(slot, piece_tint).color = empty_tint;
        controller_.set_sprite(ui::picture(slot, piece_picture), empty_slot_icons[s]);
    }
}

void EquipmentList::draw_bag_row(const model::wuqi& piece, int i) {
    engine::Node& row = controller_.at(equipment_bag).add_child(controller_.at(equipment_row_template).clone());
    // Kept in drawing order, which differs from the list's order of positions once a worn piece is
    // skipped.
    list_button_wuqi.push_back(&row);
    paint_piece(controller_, row, piece, bag_row_labels);
    ui::set_label(row, row_tradable, piece.bangding != 0 ? "" : "交");
    controller_.on_click(row, "equipment bag row " + net::render_int(i), [this, i] { ask_detail(i); });
}

void EquipmentList::draw_slot(const model::wuqi& piece, std::size_t slot) {
    // Slots count from 1 and the array from 0; wuqi_dis has already checked that the slot is 1 to
    // 5.
    paint_piece(controller_, controller_.at(*equipment_slots[slot - 1]), piece, slot_labels);
}

void EquipmentList::ask_detail(int i) {
    const model::wuqi* piece = model::table_entry(list_wuqi, i);
    if (piece == nullptr) return;
    // Changed only once the piece is known to exist, so a failed lookup keeps the earlier
    // selection.
    int_wuqi = i;
    controller_.send(
        net::Request("wuqiXq").number(piece->id).number(wq_style).with_session(controller_.session()));
}

void EquipmentList::send_about_selected(std::string_view command, bool with_style) {
    const model::wuqi* piece = selected();
    if (piece == nullptr) return;
    net::Request request(command);
    // The order of the numbers is fixed: the id, then the tab if asked for.
    request.number(piece->id);
    if (with_style) request.number(wq_style);
    controller_.send(request.with_session(controller_.session()));
}

void EquipmentList::wuqi_upXq(int s) {
    // Slot button 2 with a wearer sign of -1 looks for shiyong -3. An empty slot matches nothing,
    // so the tap sends nothing.
    const long long worn_there = static_cast<long long>(wearer_sign()) * (s + 1);
    for (std::size_t i = 0; i < list_wuqi.size(); ++i)
        if (list_wuqi[i].shiyong == worn_there) ask_detail(static_cast<int>(i));
}

void EquipmentList::search() {
    send_typed(controller_, net::Request("ss_wuqi"), controller_.input(equipment_id_field).text, id_needed);
}

void EquipmentList::getwuqi(const net::Parts& parts) {
    model::decode_listing(model::listing::getwuqi, parts, list_wuqi);
    // A fresh listing shows the hero's slots; the tabs say so too.
    show_tab(hero_side);
}

void EquipmentList::wuqi_add(const net::Parts& parts) {
    // Added at the end, so int_wuqi still names the same piece, and the tab shown is kept.
    list_wuqi.push_back(model::decode_wuqi(parts.at(1)));
    wuqi_dis(wq_style);
}

void EquipmentList::wq_sl(const net::Parts& parts) {
    const std::string count = net::render_int(parts.integer(1));
    // Only the count comes from the reply; the 40 is fixed text.
    ui::set_label(controller_.at(equipment_count_label), 0, "装备数量:" + count + "件,40件背包满了.");
}

}  // namespace pq::heroes
