/*
 * Lists the selected skin's entries of one attribute kind and discards the one whose row is
 * clicked. A kind button stores its kind in int_fangqi and requests the entries; the reply
 * rebuilds the rows. A row click then sends the skin's id, the stored kind and the row's index,
 * and the reply to that closes both panels.
 */
#include "economy/skins/skin_discard.hpp"

#include <array>

#include "app/denglu.hpp"
#include "economy/skins/ids.hpp"
#include "economy/skins/skin_slots.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::skins {

namespace {

/// What a row of each kind starts with.
constexpr std::array<std::string_view, SkinDiscard::kind_count> entry_prefixes{
    "速度:+", "血量:+", "攻击:+", "法伤:+", "防御:+",
};

}  // namespace

SkinDiscard::SkinDiscard(app::denglu& controller, SkinSlots& slots) : controller_(controller), slots_(slots) {
    controller_.name_row_list("list_image_fangqi", list_image_fangqi);
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        for (int k = 0; k < kind_count; ++k)
            controller_.on_click(discard_kind_buttons[static_cast<std::size_t>(k)], [this, k] { fangqi_get(k); });
        controller_.on_click(discard_panel, [this] { ui::Xianshi_dis(controller_.at(discard_panel), 0); });
    });
    controller_.on_reply("fangqi_get", [this](const net::Parts& parts) { entries(parts); });
    controller_.on_reply("fangqi_send", [this](const net::Parts& parts) { done(parts); });
}

void SkinDiscard::fangqi_get(int k) {
    // Kept because the reply is not read for its kind: entries() picks the prefix by this value,
    // and fangqi_send() sends it back with the row index.
    int_fangqi = k;
    const model::pifu* skin = slots_.selected();
    if (skin == nullptr) return;
    controller_.send(net::Request("fangqi_get").number(skin->id).number(k).with_session(controller_.session()));
}

void SkinDiscard::fangqi_send(int k) {
    const model::pifu* skin = slots_.selected();
    if (skin == nullptr) return;
    controller_.send(
        net::Request("fangqi_send").number(skin->id).number(int_fangqi).number(k).with_session(controller_.session()));
}

void SkinDiscard::entries(const net::Parts& parts) {
    const std::string_view listed = parts.at(1);
    engine::Node& container = controller_.at(discard_rows);
    container.destroy_children();
    list_image_fangqi.clear();
    // Null when int_fangqi is outside the table; the rows then show the bare entry.
    const std::string_view* prefix = model::table_entry(entry_prefixes, int_fangqi);
    // An empty part means there is nothing to discard: no row is made, and the panel still opens,
    // empty.
    if (!listed.empty()) {
        const engine::Node& pattern = controller_.at(discard_row_template);
        // With kind 2, "12]7" gives two rows, "攻击:+12" and "攻击:+7". Their order must stay that of
        // the reply, since the index is what identifies an entry to the server.
        for (std::string_view entry : net::Parts(listed, ']', "entry")) {
            engine::Node& row = container.add_child(pattern.clone());
            list_image_fangqi.push_back(&row);
            ui::set_label(row, 0, std::string(prefix ? *prefix : "") + std::string(entry));
        }
        controller_.wire_row_buttons(list_image_fangqi, "list_image_fangqi", 0, [this](int k) { fangqi_send(k); });
    }
    ui::Xianshi_dis(controller_.at(discard_panel), 1);
}

void SkinDiscard::done(const net::Parts&) {
    ui::Xianshi_dis(controller_.at(skin_detail_panel), 0);
    ui::Xianshi_dis(controller_.at(discard_panel), 0);
    controller_.text_dis_f(discarded);
}

}  // namespace pq::economy::skins
