/*
 * Turns one requested market offer into a grid of slots, a detail panel and a purchase. The
 * overloads share a name across a round trip: the int or empty form sends the request, the
 * net::Parts form handles its reply. A listing reply fills list_wupin_jy, a tap on slot k stores k
 * in int_jy_wupin and opens the detail, and buying looks that index up again. So a slot's index
 * and its listing's index must stay the same number.
 */
#include "economy/item_market.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "heroes/typed_request.hpp"
#include "model/globe.hpp"
#include "model/listing.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/empty_note.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy {

namespace {

// Inside a slot: the name; the other two labels stay blank on the market.
constexpr std::size_t slot_name = 0;
constexpr std::size_t slot_count = 1;
constexpr std::size_t slot_mark = 2;

}  // namespace

ItemMarket::ItemMarket(app::denglu& controller) : controller_(controller) {
    controller_.on_row_tap(controller_.list_button_jy_wupin, [this](int k) {
        controller_.click_sound();
        getwp_jy_xq(k);
    });
    // Clicks on the named controls are registered when the arry_button2 step runs, while the row
    // tap and the reply handlers are registered during construction.
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(item_market_panel, [this] { ui::Xianshi_dis(controller_.at(item_market_panel), 0); });
        controller_.on_click(item_listing_panel, [this] { ui::Xianshi_dis(controller_.at(item_listing_panel), 0); });
        controller_.on_click(buy_item_button, [this] { goumai_wp(); });
    });
    controller_.on_reply("get_jy_wp", [this](const net::Parts& parts) { get_jy_wp(parts); });
    controller_.on_reply("goumai_wp", [this](const net::Parts& parts) { goumai_wp(parts); });
}

void ItemMarket::get_jy_wp(int listing_id) {
    wqidsz_wp = listing_id;
    controller_.send(net::Request("get_jy_wp").number(listing_id).with_session(controller_.session()));
}

void ItemMarket::wupin_dis_jy() {
    ui::show_empty_note(controller_.at(item_market_panel), list_wupin_jy.empty());
    const std::vector<engine::Node*>& slots = controller_.list_button_jy_wupin;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        engine::Node& slot = *slots[k];
        std::string name;
        // The loop runs over the slots, not the listings, so old names are wiped: with 3 listings,
        // slots 0 to 2 are looked up and slot 3 onward gets an empty name. A wid without a table
        // entry also leaves the name empty.
        if (k < list_wupin_jy.size())
            if (const auto* entry = model::table_entry(model::globe::wupin_name_sz, list_wupin_jy[k].wid)) name = *entry;
        ui::set_label(slot, slot_name, std::move(name));
        ui::set_label(slot, slot_count, "");
        ui::set_label(slot, slot_mark, "");
    }
}

void ItemMarket::getwp_jy_xq(int sz) {
    const model::wupin_jy* listing = model::table_entry(list_wupin_jy, sz);
    // Leaving before int_jy_wupin is written keeps the earlier selection when an empty slot is
    // tapped.
    if (listing == nullptr) return;
    int_jy_wupin = sz;
    const auto* name = model::table_entry(model::globe::wupin_name_sz, listing->wid);
    const auto* description = model::table_entry(model::globe::wupin_shuoming_sz, listing->wid);
    ui::set_label(controller_.at(listing_item_name), 0, name != nullptr ? std::string(*name) : std::string());
    ui::set_label(controller_.at(listing_item_description), 0,
                  description != nullptr ? std::string(*description) : std::string());
    ui::set_label(controller_.at(listing_quantity_label), 0, net::render_int(listing->jcount));
    ui::set_label(controller_.at(listing_price_label), 0, net::render_int(listing->jiage));
    ui::Xianshi_dis(controller_.at(item_listing_panel), 1);
}

void ItemMarket::goumai_wp() {
    const model::wupin_jy* listing = model::table_entry(list_wupin_jy, int_jy_wupin);
    // The stored index can outlive the list it was taken from, since a later reply refills that
    // list; an index with no entry sends nothing.
    if (listing == nullptr) return;
    const std::string& quantity = controller_.input(buy_quantity_field).text;
    // An empty or zero quantity ends here with a message and no request. Any other text is sent as
    // typed, not as a parsed number.
    if (heroes::empty_or_zero(quantity)) {
        controller_.text_dis_f(quantity_wrong);
        return;
    }
    heroes::send_checked(controller_, net::Request("goumai_wp")
                                          .number(listing->id)
                                          .text(quantity)
                                          .number(listing->aid)
                                          .with_session(controller_.session()));
}

void ItemMarket::get_jy_wp(const net::Parts& parts) {
    try {
        model::decode_listing(model::listing::get_jy_wp, parts, list_wupin_jy);
    } catch (const model::DecodeError&) {
        wupin_dis_jy();  // the slots show exactly the listings read, so a tap opens the one it names
        // Rethrowing passes the failure on and skips the line that opens the panel.
        throw;
    }
    wupin_dis_jy();
    ui::Xianshi_dis(controller_.at(item_market_panel), 1);
}

void ItemMarket::goumai_wp(const net::Parts&) {
    ui::Xianshi_dis(controller_.at(item_listing_panel), 0);
    ui::Xianshi_dis(controller_.at(item_market_panel), 0);
    controller_.text_dis_f(bought);
}

}  // namespace pq::economy
