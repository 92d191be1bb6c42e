/*
 * Shows equipment listings, one listing's detail, and the button that buys or withdraws it.
 * Requests go out from taps, and the replies do the drawing: a listing reply sets
 * `get_jiaoyi_int`, refills `list_jiaoyi_wuqi` and rebuilds the buttons, so entry k and button k
 * match. A tap on a button keeps its index in `int_jiaoyi_wuqi`, and later steps look that index
 * up again because another reply may have replaced the list. `int_chakan` tells the detail reply
 * whether it answers a listing tap or a piece shared in chat.
 */
#include "economy/equipment_market.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "heroes/mutation_text.hpp"
#include "heroes/piece_look.hpp"
#include "model/controller_tables.hpp"
#include "model/listing.hpp"
#include "model/record_display.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/empty_note.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy {

namespace {

constexpr std::size_t tiers = 13;
constexpr std::size_t types = 5;

// Inside a listing button, depth-first: the lock label stays blank on the market.
constexpr heroes::PieceLabels listing_labels{.name = 0, .lock = 1, .enhancement = 3};
constexpr std::size_t blank_label = 1;

constexpr std::array<std::string_view, 5> statistic_captions = {"血量:+", "攻击:+", "法伤:+", "防御:+", "速度:+"};
// Labels of the detail's statistics block.
constexpr std::size_t first_statistic = 1;
constexpr std::size_t mutation_label = 6;
constexpr std::size_t price_label = 7;
constexpr std::string_view no_mutation_named = "变异:";

/// A detail reply, read whole before anything is drawn, so an unreadable one changes nothing.
struct ListingDetail {
    // Views, not copies: a detail is usable only while the text behind the reply lives, so the
    // handler copies what it puts in labels.
    std::array<std::string_view, 5> statistics;
    int mutation = 0;
    std::string_view price;
    std::vector<int> elements;
};

ListingDetail read_detail(const net::Parts& parts) {
    ListingDetail detail;
    for (std::size_t k = 0; k < detail.statistics.size(); ++k) detail.statistics[k] = parts.at(first_statistic + k);
    detail.mutation = parts.integer(6);
    detail.price = parts.at(7);
    // The element part may be absent or empty, and both leave the list empty; "2]4" would give the
    // elements 2 and 4.
    if (parts.has(8) && !parts.at(8).empty()) {
        const net::Parts elements(parts.at(8), net::item_separator, "element");
        for (std::size_t j = 0; j < elements.size(); ++j) detail.elements.push_back(elements.integer(j));
    }
    return detail;
}

}  // namespace

EquipmentMarket::EquipmentMarket(app::denglu& controller) : controller_(controller) {
    controller_.name_row_list("list_button_jiaoyi_wuqi", list_button_jiaoyi_wuqi);
    // A tier tap keeps the current type, and a type tap below keeps the current tier, so each
    // filter changes alone.
    controller_.on_row_tap(controller_.list_button_wqxz, [this](int k) {
        controller_.click_sound();
        get_jiaoyi2(k, int_jiaoyi_lx);
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(my_listings_button, [this] { controller_.send_request("wodeshangjia"); });
        controller_.on_click(listing_detail_panel, [this] { ui::Xianshi_dis(controller_.at(listing_detail_panel), 0); });
        controller_.on_click(buy_equipment_button, [this] { goumai_wq(); });
        engine::Node& type_buttons = controller_.at(market_type_buttons);
        for (std::size_t k = 0; k < types; ++k) {
            engine::Node* button = type_buttons.button_node_in(k);
            if (button == nullptr) throw std::logic_error("market type button " + std::to_string(k) + " does not exist");
            controller_.on_click(*button, "market type button " + std::to_string(k),
                                 [this, k] { get_jiaoyi2(int_jiaoyi2, static_cast<int>(k)); });
        }
    });
    controller_.on_reply("get_jiaoyi2", [this](const net::Parts& parts) { get_jiaoyi2(parts); });
    controller_.on_reply("get_jiaoyi3", [this](const net::Parts& parts) { get_jiaoyi3(parts); });
    controller_.on_reply("wuqiXq_jiaoyi", [this](const net::Parts& parts) { wuqiXq_jiaoyi(parts); });
    controller_.on_reply("goumai_wq", [this](const net::Parts& parts) { goumai_wq(parts); });
    controller_.on_reply("xiajia_wq", [this](const net::Parts& parts) { xiajia_wq(parts); });
}

void EquipmentMarket::get_jiaoyi2(int sz, int lx) {
    int_jiaoyi2 = sz;
    int_jiaoyi_lx = lx;
    const std::vector<engine::Node*>& tier_buttons = controller_.list_button_wqxz;
    for (std::size_t i = 0; i < tier_buttons.size() && i < tiers; ++i)
        ui::heibai(*tier_buttons[i], static_cast<int>(i) != sz);
    engine::Node& type_buttons = controller_.at(market_type_buttons);
    for (std::size_t i = 0; i < types; ++i)
        if (engine::Node* button = type_buttons.button_node_in(i)) ui::heibai(*button, static_cast<int>(i) != lx);
    controller_.send(net::Request("get_jiaoyi2").number(sz).number(lx).with_session(controller_.session()));
}

// Needs `get_jiaoyi_int` already set, since the empty note depends on it. The pointer list is
// cleared along with the nodes it points to, and then both are rebuilt in list order.
void EquipmentMarket::wuqi_jiaoyi_dis() {
    list_button_jiaoyi_wuqi.clear();
    engine::Node& container = controller_.at(equipment_listings);
    container.destroy_children();
    ui::show_empty_note(controller_.at(equipment_page), list_jiaoyi_wuqi.empty(),
                        get_jiaoyi_int == own_listings_mode ? no_own_listings : no_listings);
    for (std::size_t k = 0; k < list_jiaoyi_wuqi.size(); ++k) {
        engine::Node& row = container.add_child(controller_.at(equipment_listing_template).clone());
        list_button_jiaoyi_wuqi.push_back(&row);
        heroes::paint_piece(controller_, row, list_jiaoyi_wuqi[k], listing_labels);
        ui::set_label(row, blank_label, "");
        const int listing = static_cast<int>(k);
        controller_.on_click(row, "equipment listing " + std::to_string(k), [this, listing] { wuqiXq_jiaoyi(listing); });
    }
}

void EquipmentMarket::wuqiXq_jiaoyi(int k) {
    const model::wuqi* piece = model::table_entry(list_jiaoyi_wuqi, k);
    if (piece == nullptr) return;
    // Marks the coming detail as a listing's own, undoing a flag left by `view_shared`; without
    // this the reply would hide the price and the button.
    int_chakan = 0;
    int_jiaoyi_wuqi = k;
    controller_.send(net::Request("wuqiXq_jiaoyi").number(piece->id).with_session(controller_.session()));
}

// Leaves `int_jiaoyi_wuqi` untouched: the shared piece need not be in the list, and the reply
// handler skips the list check while the flag is 1.
void EquipmentMarket::view_shared(int equipment_id) {
    int_chakan = 1;
    controller_.send(net::Request("wuqiXq_jiaoyi_fx").number(equipment_id).with_session(controller_.session()));
}

// One request serves both uses: the mode sent after the identifier is 2 to buy and 3 to withdraw.
// The answers come back under two names, `goumai_wq` and `xiajia_wq`, which differ here only in
// their notice.
void EquipmentMarket::goumai_wq() {
    const model::wuqi* piece = model::table_entry(list_jiaoyi_wuqi, int_jiaoyi_wuqi);
    if (piece == nullptr) return;
    controller_.send(
        net::Request("goumai_wq").number(piece->id).number(get_jiaoyi_int).with_session(controller_.session()));
}

void EquipmentMarket::get_jiaoyi2(const net::Parts& parts) {
    show_listings(model::listing::get_jiaoyi2, parts, market_mode, buy_caption);
}

void EquipmentMarket::get_jiaoyi3(const net::Parts& parts) {
    show_listings(model::listing::get_jiaoyi3, parts, own_listings_mode, withdraw_caption);
}

void EquipmentMarket::show_listings(const model::Listing<model::wuqi>& listing, const net::Parts& parts, int mode,
                                    std::string_view caption) {
    // Set before decoding because both redraws below, the normal one and the one after a failure,
    // choose their empty note by it.
    get_jiaoyi_int = mode;
    ui::set_label(controller_.at(buy_equipment_button), 0, std::string(caption));
    try {
        model::decode_listing(listing, parts, list_jiaoyi_wuqi);
    } catch (const model::DecodeError&) {
        // The records before the unreadable one stay; the buttons must show exactly those,
        // or a tap would open a listing other than the one it names.
        wuqi_jiaoyi_dis();
        throw;
    }
    wuqi_jiaoyi_dis();
}

void EquipmentMarket::wuqiXq_jiaoyi(const net::Parts& parts) {
    const ListingDetail detail = read_detail(parts);
    const bool view_only = int_chakan != 0;
    const model::wuqi* piece = model::table_entry(list_jiaoyi_wuqi, int_jiaoyi_wuqi);
    if (!view_only && piece == nullptr) return;  // the listings were replaced meanwhile

    std::string title;
    if (!view_only)
        title = model::wuqi_display_name(*piece).value_or("") + " ID:" + net::render_int(piece->id);
    // A shared piece has no name or identifier here, so its title holds only the element marks,
    // each led by a space; a number without an entry in the table is skipped.
    for (const int element : detail.elements)
        if (const auto* mark = model::table_entry(model::wx_str, element)) title.append(" ").append(*mark);
    ui::set_label(controller_.at(listing_title), 0, std::move(title));

    engine::Node& statistics = controller_.at(listing_statistics);
    // Label and part numbers coincide: k = 0 puts part 1 into label 1, and k = 4 puts part 5 into
    // label 5.
    for (std::size_t k = 0; k < detail.statistics.size(); ++k)
        ui::set_label(statistics, first_statistic + k,
                      std::string(statistic_captions[k]).append(detail.statistics[k]));
    ui::set_label(statistics, mutation_label,
                  heroes::mutation_text(detail.mutation).value_or(std::string(no_mutation_named)));
    ui::set_label(statistics, price_label, view_only ? std::string() : "价格:" + std::string(detail.price));
    // Set on each reply, since the same panel serves both kinds of detail and the button may be
    // hidden from the last one.
    ui::Xianshi_dis(controller_.at(buy_equipment_button), view_only ? 0 : 1);
    ui::Xianshi_dis(controller_.at(listing_detail_panel), 1);
}

void EquipmentMarket::goumai_wq(const net::Parts&) { remove_chosen(bought); }

void EquipmentMarket::xiajia_wq(const net::Parts&) { remove_chosen(withdrawn); }

void EquipmentMarket::remove_chosen(std::string_view notice) {
    if (model::table_entry(list_jiaoyi_wuqi, int_jiaoyi_wuqi) == nullptr) return;  // replaced meanwhile
    ui::Xianshi_dis(controller_.at(listing_detail_panel), 0);
    // Later entries move down one, so the redraw must follow: with listing 2 of 5 removed, old
    // listing 3 becomes 2, and its old button would still open index 3.
    list_jiaoyi_wuqi.erase(list_jiaoyi_wuqi.begin() + int_jiaoyi_wuqi);
    wuqi_jiaoyi_dis();
    controller_.text_dis_f(notice);
}

}  // namespace pq::economy
