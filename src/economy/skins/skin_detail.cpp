/*
 * Runs the detail panel of the skin selected in SkinSlots. A slot tap there sends pifu_dianji; the
 * reply comes here, fills the labels and opens the panel. The buttons send requests carrying the
 * selected skin's id, and the panel changes only when the matching reply arrives. No skin is
 * stored here: the methods that need one ask slots_.selected() afresh and do nothing when it
 * returns null.
 */
#include "economy/skins/skin_detail.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "economy/skins/ids.hpp"
#include "economy/skins/skin_slots.hpp"
#include "heroes/typed_request.hpp"
#include "net/request.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::skins {

namespace {

// The wear state sent as the second number of pifu_chuanxie, after the skin's id.
constexpr int take_off = 0;
constexpr int put_on = 1;

struct Attribute {
    const ControlId* label;
    std::string_view caption;
};

/// The five attributes in reply order.
constexpr std::array<Attribute, 5> attributes{{
    {&skin_speed_label, "速度:"},
    {&skin_hp_label, "血量:"},
    {&skin_attack_label, "攻击:"},
    {&skin_magic_label, "法伤:"},
    {&skin_defence_label, "防御:"},
}};

}  // namespace

SkinDetail::SkinDetail(app::denglu& controller, SkinSlots& slots) : controller_(controller), slots_(slots) {
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(skin_detail_panel, [this] { ui::Xianshi_dis(controller_.at(skin_detail_panel), 0); });
        controller_.on_click(rename_skin_button, [this] { rename(); });
        controller_.on_click(take_off_skin_button, [this] { wear(take_off); });
        controller_.on_click(wear_skin_button, [this] { wear(put_on); });
        controller_.on_click(reroll_skin_button, [this] { send_about_skin("pifu_shuaxin"); });
    });
    controller_.on_reply("pifu_dianji", [this](const net::Parts& parts) { pifu_dianji(parts); });
    controller_.on_reply("pifu_shuaxin", [this](const net::Parts& parts) { pifu_shuaxin(parts); });
    controller_.on_reply("pifu_cname", [this](const net::Parts& parts) { pifu_cname(parts); });
    controller_.on_reply("pifu_chuanxie", [this](const net::Parts& parts) { pifu_chuanxie(parts); });
}

void SkinDetail::pifu_dianji(const net::Parts& parts) {
    // The listing may have changed since the slot was tapped; then this answer is about
    // a skin no slot shows.
    const AttributeTexts texts = read_attributes(parts);
    // Looked up again when the reply arrives, because get_pifu may have replaced the list since
    // the request went out.
    const model::pifu* skin = slots_.selected();
    if (skin == nullptr) return;
    show_attributes(texts);
    ui::set_label(controller_.at(skin_name_label), 0, skin->pname);
    ui::Xianshi_dis(controller_.at(skin_detail_panel), 1);
}

// Unlike pifu_dianji, this neither checks the selection nor opens the panel; it rewrites the five
// labels and shows the message.
void SkinDetail::pifu_shuaxin(const net::Parts& parts) {
    show_attributes(read_attributes(parts));
    controller_.text_dis_f(rerolled);
}

void SkinDetail::pifu_cname(const net::Parts&) {
    model::pifu* skin = slots_.selected();
    if (skin == nullptr) return;
    // The reply's parts are not used: the new name is taken from the input field and written into
    // the shared list, so the later redraws show it too.
    skin->pname = controller_.input(skin_name_field).text;
    ui::set_label(controller_.at(skin_name_label), 0, skin->pname);
    // The slot has its own copy of the name on screen, so the slots are redrawn as well as the
    // detail's label.
    slots_.pifu_dis();
    controller_.text_dis_f(renamed);
}

void SkinDetail::pifu_chuanxie(const net::Parts&) { ui::Xianshi_dis(controller_.at(skin_detail_panel), 0); }

SkinDetail::AttributeTexts SkinDetail::read_attributes(const net::Parts& parts) {
    AttributeTexts texts;
    // Attribute k comes from part k + 1, since part 0 holds no attribute: k = 0 joins "速度:" with
    // part 1, and k = 4 joins "防御:" with part 5. The order of the attributes table must therefore
    // match the reply.
    for (std::size_t k = 0; k < texts.size(); ++k)
        texts[k] = std::string(attributes[k].caption) + std::string(parts.at(k + 1));
    return texts;
}

void SkinDetail::show_attributes(const AttributeTexts& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) ui::set_label(controller_.at(*attributes[k].label), 0, texts[k]);
}

void SkinDetail::rename() {
    const model::pifu* skin = slots_.selected();
    if (skin == nullptr) return;
    heroes::send_typed_name(controller_, net::Request("pifu_cname").number(skin->id),
                            controller_.input(skin_name_field).text, name_needed);
}

void SkinDetail::send_about_skin(std::string_view command) {
    const model::pifu* skin = slots_.selected();
    if (skin == nullptr) return;
    controller_.send(net::Request(command).number(skin->id).with_session(controller_.session()));
}

void SkinDetail::wear(int on) {
    const model::pifu* skin = slots_.selected();
    if (skin == nullptr) return;
    controller_.send(net::Request("pifu_chuanxie").number(skin->id).number(on).with_session(controller_.session()));
}

}  // namespace pq::economy::skins
