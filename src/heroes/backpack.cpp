/*
 * Keeps a local copy of the player's item stacks and draws it as rows and as a detail panel.
 * Server replies replace, extend or adjust the list and then redraw the rows from it, so the list
 * is the source and the labels follow. A row tap records an index into the list, which the sale
 * request and its reply look up again. Replies that lower a count also refresh the chest label,
 * after the list has been updated.
 */
#include "heroes/backpack.hpp"

#include <string>

#include "app/denglu.hpp"
#include "heroes/ids.hpp"
#include "heroes/typed_request.hpp"
#include "model/listing.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

// Inside a backpack row.
constexpr std::size_t row_name = 0;
constexpr std::size_t row_count = 1;
constexpr std::size_t row_mark = 2;

// The count as a row shows it: 3 becomes "X3".
std::string count_text(int count) { return "X" + net::render_int(count); }

}  // namespace

Backpack::Backpack(app::denglu& controller) : controller_(controller) {
    // The row number is used directly as the stack's index, since wupin_dis draws stack k in row
    // k.
    controller_.on_row_tap(controller_.list_button_wupin, [this](int k) {
        controller_.click_sound();
        getwp_xq(k);
    });
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        // Swaps the equipment screen for the items screen, whereas items_button below only shows
        // the latter.
        controller_.on_click(to_items_button, [this] {
            ui::Xianshi_dis(controller_.at(items_screen), 1);
            ui::Xianshi_dis(controller_.at(equipment_screen), 0);
        });
    });
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(items_button, [this] { ui::Xianshi_dis(controller_.at(items_screen), 1); });
        controller_.on_click(item_detail_panel, [this] { ui::Xianshi_dis(controller_.at(item_detail_panel), 0); });
    });
    controller_.wiring.at(app::WiringStep::arry_button2_rest, [this] {
        controller_.on_click(item_search_button, [this] { search(); });
        controller_.on_click(list_item_button, [this] { list_for_sale(); });
    });
    controller_.on_reply("get_wupin", [this](const net::Parts& parts) { get_wupin(parts); });
    controller_.on_reply("wupin_add", [this](const net::Parts& parts) { wupin_add(parts); });
    controller_.on_reply("wupin_add2", [this](const net::Parts& parts) { wupin_add2(parts); });
    controller_.on_reply("wupin_jian", [this](const net::Parts& parts) { wupin_jian(parts); });
    controller_.on_reply("wupin_jian2", [this](const net::Parts& parts) { wupin_jian2(parts); });
    controller_.on_reply("wp_shangjia", [this](const net::Parts& parts) { wp_shangjia(parts); });
}

void Backpack::wupin_dis() {
    // Runs over the rows, not the stacks: rows past the end of the list are blanked, so nothing
    // remains of a longer list drawn before, and stacks past the last row are not drawn.
    const std::vector<engine::Node*>& rows = controller_.list_button_wupin;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        engine::Node& row = *rows[k];
        if (k < list_wupin.size()) {
            const model::wupin& stack = list_wupin[k];
            if (const auto* name = model::table_entry(model::globe::wupin_name_sz, stack.wid))
                ui::set_label(row, row_name, std::string(*name));
            ui::set_label(row, row_count, count_text(stack.count));
        } else {
            ui::set_label(row, row_name, "");
            ui::set_label(row, row_count, "");
        }
        // Cleared for filled and empty rows alike, so a redraw removes whatever mark a row
        // carried.
        ui::set_label(row, row_mark, "");
    }
}

int Backpack::ret_wp_sz(int wid) const {
    int count = 0;
    // There is no break, so a later match overwrites an earlier one and counts are not added up:
    // stacks of 3 and then 5 of the same kind give 5.
    for (const model::wupin& stack : list_wupin)
        if (stack.wid == wid) count = stack.count;
    return count;
}

void Backpack::getwp_xq(int k) {
    const model::wupin* stack = model::table_entry(list_wupin, k);
    // A tap on a row without a stack ends here, before int_wupin changes, so the stack chosen
    // earlier stays chosen.
    if (stack == nullptr) return;
    int_wupin = k;
    if (const auto* name = model::table_entry(model::globe::wupin_name_sz, stack->wid))
        ui::set_label(controller_.at(item_name_label), 0, std::string(*name));
    if (const auto* description = model::table_entry(model::globe::wupin_shuoming_sz, stack->wid))
        ui::set_label(controller_.at(item_description_label), 0, std::string(*description));
    ui::set_label(controller_.at(item_count_label), 0, net::render_int(stack->count));
    ui::set_label(controller_.at(item_offered_label), 0, net::render_int(stack->jcount));
    ui::set_label(controller_.at(item_price_label), 0, net::render_int(stack->jiage));
    // The mark is shown for bangding 0 and hidden for any other value.
    ui::Xianshi_image_dis(controller_.at(item_tradable_mark), stack->bangding == 0 ? 1 : 0);
    ui::Xianshi_dis(controller_.at(item_detail_panel), 1);
}

void Backpack::search() {
    send_typed(controller_, net::Request("wupin_ss"), controller_.input(item_search_field).text, name_needed);
}

void Backpack::list_for_sale() {
    // Looked up afresh because the list may have been replaced by a new listing since the row was
    // tapped.
    const model::wupin* stack = model::table_entry(list_wupin, int_wupin);
    if (stack == nullptr) return;
    const std::string& price = controller_.input(item_price_field).text;
    const std::string& quantity = controller_.input(item_quantity_field).text;
    // The price is checked first, so with both fields empty only the message about the price
    // appears. Only emptiness is tested here, not whether the texts are numbers.
    if (price.empty()) {
        controller_.text_dis_f(price_needed);
        return;
    }
    if (quantity.empty()) {
        controller_.text_dis_f(quantity_needed);
        return;
    }
    // The stack is named by its own id and not by its kind, since one kind can be held in several
    // stacks. The order is id, unit price, quantity, then the session.
    send_checked(controller_, net::Request("wp_shangjia").number(stack->id).text(price).text(quantity).with_session(
                                  controller_.session()));
}

void Backpack::wp_shangjia(const net::Parts& parts) {
    const model::wupin* chosen = model::table_entry(list_wupin, int_wupin);
    if (chosen == nullptr) return;
    const int count = parts.integer(1);
    const int jcount = parts.integer(2);
    // The answer does not repeat the price; the server took the one still typed. A field
    // edited since into something that is no number keeps the price shown before.
    int price = chosen->jiage;
    net::parse_int(controller_.input(item_price_field).text, price);
    // Copied out before the loop, which then finds the stack by id instead of by position.
    const int id = chosen->id;
    for (model::wupin& stack : list_wupin) {
        if (stack.id != id) continue;
        stack.jiage = price;
        // Both counts are the new totals from the reply and replace the old ones; nothing is
        // subtracted here.
        stack.count = count;
        stack.jcount = jcount;
        ui::set_label(controller_.at(item_count_label), 0, net::render_int(stack.count));
        ui::set_label(controller_.at(item_offered_label), 0, net::render_int(stack.jcount));
        ui::set_label(controller_.at(item_price_label), 0, net::render_int(stack.jiage));
    }
    // The loop updates the detail labels only, so the rows have to be redrawn for the new count to
    // show there.
    wupin_dis();
    controller_.text_dis_f(listed);
}

void Backpack::get_wupin(const net::Parts& parts) {
    // int_wupin is not reset when the list is refilled, so it may point past the end afterwards;
    // this is why its users check it.
    model::decode_listing(model::listing::get_wupin, parts, list_wupin);
    wupin_dis();
    controller_.send_request("get_wuqi");
}

void Backpack::wupin_add(const net::Parts& parts) {
    // Appending leaves the other indices unchanged, int_wupin included, but may move the records,
    // so pointers into the list must not be kept across replies.
    list_wupin.push_back(model::decode_wupin(parts.at(1)));
    wupin_dis();
}

void Backpack::wupin_add2(const net::Parts& parts) {
    // With false the reply's three values suffice, and the offered count stays as it was.
    set_counts(parts, false);
    wupin_dis();
}

void Backpack::wupin_jian(const net::Parts& parts) {
    set_counts(parts, false);
    // Has to come after set_counts, because it reads the count back from the list. It runs
    // whichever kind changed.
    show_chest_count();
    wupin_dis();
}

void Backpack::wupin_jian2(const net::Parts& parts) {
    // Differs from wupin_jian in that part 4 also sets the offered count.
    set_counts(parts, true);
    show_chest_count();
    wupin_dis();
}

void Backpack::set_counts(const net::Parts& parts, bool offered) {
    const int wid = parts.integer(1);
    const int bangding = parts.integer(2);
    const int count = parts.integer(3);
    // Part 4 is read only when the caller says the reply carries it.
    const int jcount = offered ? parts.integer(4) : 0;
    for (model::wupin& stack : list_wupin) {
        // Kind and binding must both match, since one kind can be held bound and unbound. Parts
        // 10, 0, 7 set the count of stacks with wid 10 and bangding 0 to 7. A count of 0 does not
        // remove the stack, and no match changes nothing.
        if (stack.wid != wid || stack.bangding != bangding) continue;
        stack.count = count;
        if (offered) stack.jcount = jcount;
    }
}

void Backpack::show_chest_count() {
    ui::set_label(controller_.at(chest_count_label), 0, net::render_int(ret_wp_sz(chest_kind)));
}

}  // namespace pq::heroes
