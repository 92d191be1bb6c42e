/*
 * Lets the selected skin devour another in two round trips. The first, pifu_tunshi, sends the
 * selected skin's id and gets back the candidates, which become one row each. A click on a row
 * sends tunshi_send with the survivor's id and then the victim's, and its reply closes both panels
 * and reports the inherited share.
 */
#include "economy/skins/skin_devour.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/skins/ids.hpp"
#include "economy/skins/skin_slots.hpp"
#include "model/listing.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::skins {

SkinDevour::SkinDevour(app::denglu& controller, SkinSlots& slots) : controller_(controller), slots_(slots) {
    controller_.name_row_list("list_image_pf_tunshi", list_image_pf_tunshi);
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(devour_skin_button, [this] {
            const model::pifu* skin = slots_.selected();
            if (skin == nullptr) return;
            controller_.send(net::Request("pifu_tunshi").number(skin->id).with_session(controller_.session()));
        });
        controller_.on_click(devour_panel, [this] { ui::Xianshi_dis(controller_.at(devour_panel), 0); });
    });
    controller_.on_reply("pifu_tunshi", [this](const net::Parts& parts) { pifu_tunshi(parts); });
    controller_.on_reply("tunshi_send", [this](const net::Parts& parts) { devoured(parts); });
}

void SkinDevour::tunshi_send(int k) {
    const model::pifu* survivor = slots_.selected();
    // The row number is only an index into the candidate list, so it is turned into a skin id
    // here; an index with no entry sends nothing.
    const model::pifu* victim = model::table_entry(list_pifu_tunshi, k);
    if (survivor == nullptr || victim == nullptr) return;
    controller_.send(
        net::Request("tunshi_send").number(survivor->id).number(victim->id).with_session(controller_.session()));
}

void SkinDevour::pifu_tunshi(const net::Parts& parts) {
    // These pointers refer to the rows destroyed just below, so they are dropped first and never
    // left pointing at removed nodes.
    list_image_pf_tunshi.clear();
    model::decode_listing(model::listing::pifu_tunshi, parts, list_pifu_tunshi);
    engine::Node& container = controller_.at(devour_rows);
    container.destroy_children();
    const engine::Node& pattern = controller_.at(devour_row_template);
    for (std::size_t k = 0; k < list_pifu_tunshi.size(); ++k) {
        engine::Node& row = container.add_child(pattern.clone());
        list_image_pf_tunshi.push_back(&row);
        ui::set_label(row, 0, list_pifu_tunshi[k].pname);
    }
    // Wired once all rows exist. Rows and candidates are added in the same order, so the index k
    // handed to tunshi_send matches list_pifu_tunshi[k].
    controller_.wire_row_buttons(list_image_pf_tunshi, "list_image_pf_tunshi", 0, [this](int k) { tunshi_send(k); });
    ui::Xianshi_dis(controller_.at(devour_panel), 1);
}

void SkinDevour::devoured(const net::Parts& parts) {
    const std::string share(parts.at(1));
    ui::Xianshi_dis(controller_.at(skin_detail_panel), 0);
    ui::Xianshi_dis(controller_.at(devour_panel), 0);
    controller_.text_dis_f("恭喜,成功吞噬,继承" + share + "%属性.");
}

}  // namespace pq::economy::skins
