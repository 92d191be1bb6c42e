/*
 * Connects the fruit panel's two buttons and its reply to the controller, and turns the reply's
 * numbers into two labels and a price. The same int_beibao picks the fruit named in the labels and
 * the number sent with both requests, so what is shown and what is asked for agree. The price a
 * reply fills in is read back from that field when fruit is listed.
 */
#include "heroes/fruit_panel.hpp"

#include <string>

#include "app/denglu.hpp"
#include "heroes/ids.hpp"
#include "heroes/typed_request.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"

namespace pq::heroes {

FruitPanel::FruitPanel(app::denglu& controller) : controller_(controller) {
    // The handlers capture this, so the panel must stay at its address for as long as the
    // controller can call them.
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(eat_fruit_button, [this] {
            controller_.send(net::Request("shiyong_guoshi").number(int_beibao).with_session(controller_.session()));
        });
        controller_.on_click(list_fruit_button, [this] { list_for_sale(); });
    });
    controller_.on_reply("get_beibao", [this](const net::Parts& parts) { get_beibao(parts); });
}

void FruitPanel::get_beibao(const net::Parts& parts) {
    // Without a name for the fruit neither label can be worded, so the reply is dropped before
    // anything is changed.
    const auto* fruit = model::table_entry(fruit_names, int_beibao);
    if (fruit == nullptr) return;
    const std::string f(*fruit);
    ui::set_label(controller_.at(fruit_count_label), 0,
                  f + "果实 数量:" + std::string(parts.at(1)) + " 上架数量:" + std::string(parts.at(2)));
    // Widened, so the largest count the server may send still gets its one more.
    const long long needed = static_cast<long long>(parts.integer(5)) + 1;
    // With 9 in part 5 the hint asks for 10 fruits.
    ui::set_label(controller_.at(fruit_hint_label), 0,
                  "当前" + f + ":" + std::string(parts.at(4)) + ",提升" + f + "需要" + net::render_int(needed) + "颗" + f +
                      "果实,点击使用即可.");
    // Each reply replaces whatever price was typed before.
    controller_.input(fruit_price_field).text = std::string(parts.at(3));
}

void FruitPanel::list_for_sale() {
    const std::string& quantity = controller_.input(fruit_quantity_field).text;
    if (empty_or_zero(quantity)) {
        controller_.text_dis_f(quantity_needed);
        return;
    }
    // Quantity and price go out as the text typed, in this order after the fruit's number.
    send_checked(controller_, net::Request("shangjia_guoshi")
                                  .number(int_beibao)
                                  .text(quantity)
                                  .text(controller_.input(fruit_price_field).text)
                                  .with_session(controller_.session()));
}

}  // namespace pq::heroes
