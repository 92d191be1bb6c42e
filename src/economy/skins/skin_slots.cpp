/*
 * Holds the player's skins and the index of the slot tapped last, which together form the
 * selection the other skin panels act on. Replies fill or extend list_pifu, and pifu_dis then
 * copies it to the slots. A tap stores the index and requests that skin's attributes.
 */
#include "economy/skins/skin_slots.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/skins/ids.hpp"
#include "model/listing.hpp"
#include "model/record_decoding.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::skins {

namespace {

constexpr int worn_by_hero = 1;
constexpr int worn_by_pet = 2;

// Inside a slot.
constexpr std::size_t slot_name = 0;
constexpr std::size_t slot_wearer = 1;

// Any other value, such as 0, gives an empty text, which clears the slot's wearer label.
std::string wearer_text(int shiyong) {
    if (shiyong == worn_by_hero) return "角色已穿";
    if (shiyong == worn_by_pet) return "宠物已穿";
    return "";
}

}  // namespace

SkinSlots::SkinSlots(app::denglu& controller) : controller_(controller) {
    controller_.on_row_tap(controller_.list_button_pifu, [this](int k) {
        controller_.click_sound();
        pifu_dianji(k);
    });
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(make_skin_button, [this] {
            controller_.send(net::Request("pifu_zhizuo").empty().with_session(controller_.session()));
        });
    });
    controller_.on_reply("get_pifu", [this](const net::Parts& parts) { get_pifu(parts); });
    controller_.on_reply("pifu_add", [this](const net::Parts& parts) { pifu_add(parts); });
}

// Points into list_pifu, so it must not be kept across a reply: adding a skin can move the
// vector's elements.
model::pifu* SkinSlots::selected() { return model::table_entry(list_pifu, int_pifu); }

void SkinSlots::pifu_dis() {
    const std::vector<engine::Node*>& slots = controller_.list_button_pifu;
    // Runs over the slots, not the skins, so slots beyond the list are blanked and skins beyond
    // the last slot are not drawn.
    for (std::size_t k = 0; k < slots.size(); ++k) {
        engine::Node& slot = *slots[k];
        const bool held = k < list_pifu.size();
        ui::set_label(slot, slot_name, held ? list_pifu[k].pname : "");
        ui::set_label(slot, slot_wearer, held ? wearer_text(list_pifu[k].shiyong) : "");
    }
}

void SkinSlots::pifu_dianji(int k) {
    // Stored even for an empty slot, so selected() then returns null and later actions do nothing.
    int_pifu = k;
    const model::pifu* skin = selected();
    if (skin == nullptr) return;
    controller_.send(net::Request("pifu_dianji").number(skin->id).with_session(controller_.session()));
}

void SkinSlots::get_pifu(const net::Parts& parts) {
    model::decode_listing(model::listing::get_pifu, parts, list_pifu);
    pifu_dis();
    ui::Xianshi_dis(controller_.at(skins_window), 1);
}

void SkinSlots::pifu_add(const net::Parts& parts) {
    list_pifu.push_back(model::decode_pifu_add(parts));
    pifu_dis();
}

}  // namespace pq::economy::skins
