/*
 * Runs the detail panel of one mine or field slot, from the tap on a slot button to the server's
 * replies. A tap stores the button index in int_kuang, and the panel's buttons and the reply
 * handlers that need the slot look it up again through opened() in the list shared with MineSlots.
 * Replies change that list, the labels and the ready board, so the list must change before
 * kuang_dis redraws it. The handlers registered in the constructor capture this, so the object
 * must stay in place for as long as the controller can call them.
 */
#include "economy/mines/slot_detail.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/mines/ids.hpp"
#include "economy/mines/mine_slots.hpp"
#include "economy/mines/slot_kind.hpp"
#include "model/record_decoding.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::mines {

namespace {

/// The time text, or `done` when the server says there is none left.
std::string time_or(std::string_view time, std::string_view done) {
    // Only the exact text "0" is replaced: "0" with "已成熟" gives "已成熟", while "35" or an empty text
    // passes through unchanged.
    return std::string(time == "0" ? done : time);
}

}  // namespace

SlotDetail::SlotDetail(app::denglu& controller, MineSlots& slots, timers::ReadyBoard& ready)
    : controller_(controller), slots_(slots), ready_(ready) {
    // Row taps give the button's index, which get_kuang_xq uses directly as the index into
    // list_tian.
    controller_.on_row_tap(controller_.list_button_kuang, [this](int k) {
        controller_.click_sound();
        get_kuang_xq(k);
    });
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(slot_detail_panel, [this] { ui::Xianshi_dis(controller_.at(slot_detail_panel), 0); });
        controller_.on_click(search_slot_button, [this] { search_or_develop(); });
        controller_.on_click(occupy_slot_button, [this] { send_about_slot("zhanling"); });
        controller_.on_click(harvest_slot_button, [this] { send_about_slot("kuang_sh"); });
    });
    controller_.on_reply("get_kuang_xq", [this](const net::Parts& parts) { detail(parts); });
    controller_.on_reply("kuang_ss", [this](const net::Parts& parts) { kuang_ss(parts); });
    controller_.on_reply("kuang_cj", [this](const net::Parts& parts) { kuang_cj(parts); });
    controller_.on_reply("kuang_sh", [this](const net::Parts& parts) { kuang_sh(parts); });
    controller_.on_reply("kuang_bat", [this](const net::Parts& parts) { kuang_bat(parts); });
}

// Null means the tapped button has no slot behind it. The pointer goes into list_tian, where
// push_back and erase can invalidate it, so each method fetches it afresh and none stores it.
model::tian* SlotDetail::opened() { return model::table_entry(slots_.list_tian, int_kuang); }

std::string SlotDetail::search_caption(bool develops) {
    return develops ? "开发 " + net::render_int(develop_gold) + "金币" : "搜索 " + net::render_int(search_gold) + "金币";
}

// int_kuang is set first because opened() reads it. For a held slot the panel opens at once and
// detail() fills the labels when the reply comes; an empty slot has no id to ask about, so its
// texts are written here.
void SlotDetail::get_kuang_xq(int k) {
    int_kuang = k;
    ui::set_label(controller_.at(search_slot_button), 0, search_caption(opened() == nullptr));
    if (const model::tian* slot = opened()) {
        controller_.send(net::Request("get_kuang_xq").number(slot->id).with_session(controller_.session()));
    } else {
        ui::set_label(controller_.at(slot_kind_label), 0, "矿详情:空");
        ui::set_label(controller_.at(slot_finder_label), 0, "发现者:未发现");
        ui::set_label(controller_.at(slot_holder_label), 0, "占领者:未占领");
        ui::set_label(controller_.at(slot_ripening_label), 0, "");
        // An empty mine can only be found by searching elsewhere; an empty field slot
        // opens, and its search button develops it.
        if (slots_.int_tian == MineSlots::mine_view) return;
    }
    ui::Xianshi_dis(controller_.at(slot_detail_panel), 1);
}

void SlotDetail::detail(const net::Parts& parts) {
    const int kind = parts.integer(1);
    const std::string finder(parts.at(2));
    const std::string holder(parts.at(3));
    // Parts 4 and 5 are worded for the labels only; the ready board below gets the raw parts,
    // since a text such as "已成熟" is not a number.
    const std::string ripening = time_or(parts.at(4), "已成熟");
    const std::string cooldown = time_or(parts.at(5), "已经完成");
    ui::set_label(controller_.at(slot_kind_label), 0, "矿详情:" + kind_name(kind));
    ui::set_label(controller_.at(slot_finder_label), 0, "发现者:" + finder);
    ui::set_label(controller_.at(slot_holder_label), 0, "占领者:" + holder);
    ui::set_label(controller_.at(slot_ripening_label), 0, "成熟剩余时间:" + ripening);
    ui::set_label(controller_.at(slot_cooldown_label), 0, "发起占领冷却:" + cooldown);
    // The reply carries no slot id that is read here, so the times are listed under the slot
    // int_kuang names now, and skipped when there is none.
    if (const model::tian* slot = opened()) {
        list_ready(timers::ReadyKind::slot_matures, *slot, parts.at(4));
        list_ready(timers::ReadyKind::occupation_open, *slot, parts.at(5));
    }
}

void SlotDetail::kuang_ss(const net::Parts& parts) {
    const int kind = parts.integer(1);
    model::tian* slot = opened();
    if (slot == nullptr) return;
    // The stored kind must change before kuang_dis, which redraws the buttons from the list.
    slot->pz = kind;
    ui::set_label(controller_.at(slot_kind_label), 0, "矿详情:" + kind_name(kind));
    ui::set_label(controller_.at(slot_ripening_label), 0, std::string(fresh_ripening));
    slots_.kuang_dis();
    // The board gets 28800 seconds, which is 8 hours, the same figure the label text spells out;
    // the two constants have to change together.
    ready_.set(timers::ReadyKind::slot_matures, slot->id, slot->name, fresh_ripening_seconds);
    controller_.text_dis_f(searched);
}

void SlotDetail::kuang_cj(const net::Parts& parts) {
    // The new slot goes to the end of the list, so held slots keep their indexes and the first
    // empty button becomes the held one.
    slots_.list_tian.push_back(model::decode_kuang_cj(parts));
    slots_.kuang_dis();
    ui::Xianshi_dis(controller_.at(slot_detail_panel), 0);
}

void SlotDetail::kuang_sh(const net::Parts&) {
    const model::tian* slot = opened();
    if (slot == nullptr) return;
    // The id is read before the erase: afterwards slot would point at the next entry or past the
    // end.
    ready_.remove(timers::ReadyKind::slot_matures, slot->id);
    // The null check above ensures int_kuang names an entry. Later slots move down by one, which
    // is why the buttons are redrawn next.
    slots_.list_tian.erase(slots_.list_tian.begin() + int_kuang);
    slots_.kuang_dis();
    ui::Xianshi_dis(controller_.at(slot_detail_panel), 0);
    controller_.text_dis_f(harvested);
}

void SlotDetail::kuang_bat(const net::Parts&) {
    ui::Xianshi_dis(controller_.at(slot_detail_panel), 0);
    ui::Xianshi_dis(controller_.at(mines_window), 0);
    ui::Xianshi_dis(controller_.at(challenge_panel), 0);
}

// Mirrors the caption chosen in get_kuang_xq. A held slot is searched by its id; an empty field
// slot has no id, so the field number is sent instead, for example 5 when field 5 is shown. An
// empty mine sends nothing.
void SlotDetail::search_or_develop() {
    if (const model::tian* slot = opened()) {
        controller_.send(net::Request("kuang_ss").number(slot->id).with_session(controller_.session()));
    } else if (slots_.int_tian != MineSlots::mine_view) {
        controller_.send(net::Request("kuang_cj").number(slots_.int_tian).with_session(controller_.session()));
    }
}

void SlotDetail::list_ready(timers::ReadyKind kind, const model::tian& slot, std::string_view seconds) {
    int value = 0;
    // Text that does not parse leaves the board's entry as it was.
    if (!net::parse_int(seconds, value)) return;  // a time the server wrote some other way
    ready_.set(kind, slot.id, slot.name, value);
}

// Shared by occupy and harvest, which differ only in the command; the outcome is handled when a
// reply arrives.
void SlotDetail::send_about_slot(std::string_view command) {
    const model::tian* slot = opened();
    if (slot == nullptr) {
        controller_.text_dis_f(not_found);
        return;
    }
    controller_.send(net::Request(command).number(slot->id).with_session(controller_.session()));
}

}  // namespace pq::economy::mines
