/*
 * Fills one grid of slots with either the mines or one spirit field. Each choice, by the opening
 * button, a field button or the mine view button, repaints the field buttons and then calls
 * get_tian, which records the view in int_tian and sends the request. The reply handler, listing,
 * refills list_tian, decides on the empty note and redraws through kuang_dis.
 */
#include "economy/mines/mine_slots.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/mines/ids.hpp"
#include "economy/mines/slot_kind.hpp"
#include "model/listing.hpp"
#include "net/request.hpp"
#include "ui/empty_note.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::mines {

namespace {

// Fields are counted from 0, so this is the button labelled 灵田1.
constexpr int first_field = 0;
// Matches no button index, for use while the mines are the view.
constexpr int no_field = -1;

// Inside a slot button.
constexpr std::size_t slot_kind = 0;
constexpr std::size_t slot_name = 1;

}  // namespace

MineSlots::MineSlots(app::denglu& controller) : controller_(controller) {
    controller_.on_row_tap(controller_.list_button_tian, [this](int k) {
        controller_.click_sound();
        show_field(k);
    });
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(mines_button, [this] {
            ui::Xianshi_dis(controller_.at(mines_window), 1);
            ui::heibai_sz(controller_.list_button_tian, first_field);
            get_tian(first_field);
        });
        controller_.on_click(mines_window, [this] { ui::Xianshi_dis(controller_.at(mines_window), 0); });
        controller_.on_click(mine_view_button, [this] {
            ui::heibai_sz(controller_.list_button_tian, no_field);
            get_tian(mine_view);
        });
    });
    controller_.on_reply("get_tian", [this](const net::Parts& parts) { listing(parts); });
}

void MineSlots::get_tian(int view) {
    // Stored before the reply can arrive, because listing reads it to tell a field from the mines.
    int_tian = view;
    ui::heibai(controller_.at(mine_view_button), view != mine_view);
    controller_.send(net::Request("get_tian").number(view).with_session(controller_.session()));
}

void MineSlots::show_field(int k) {
    ui::heibai_sz(controller_.list_button_tian, k);
    get_tian(k);
}

void MineSlots::kuang_dis() {
    const std::vector<engine::Node*>& slots = controller_.list_button_kuang;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        engine::Node& slot = *slots[k];
        // Slots past the end of the list are blanked rather than skipped, or a shorter view would
        // keep the text of the one before: with 3 entries, slots 3 to 19 are cleared.
        const bool held = k < list_tian.size();
        ui::set_label(slot, slot_kind, held ? kind_name(list_tian[k].pz) : "");
        ui::set_label(slot, slot_name, held ? list_tian[k].name : "");
    }
}

void MineSlots::listing(const net::Parts& parts) {
    model::decode_listing(model::listing::get_tian, parts, list_tian);
    // An undeveloped field shows twenty blank slots; the note says how one is made.
    ui::show_empty_note(controller_.at(mines_window), int_tian != mine_view && list_tian.empty());
    kuang_dis();
}

}  // namespace pq::economy::mines
