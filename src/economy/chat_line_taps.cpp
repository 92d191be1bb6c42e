/*
 * Turns a tap on a log line into opening the shared equipment or item listing behind it. The
 * tapped button's number is counted back from the newest entry in two id lists held by globe,
 * lt_id for equipment and jy_id for listings.
 */
#include "economy/chat_line_taps.hpp"

#include <vector>

#include "app/denglu.hpp"
#include "economy/equipment_market.hpp"
#include "economy/item_market.hpp"

namespace pq::economy {

namespace {

constexpr int chat_view = 1;

/// Entry Count - sz of `ids`, the id of the chat line button sz shows; null when there is none.
const int* id_of_line(const std::vector<int>& ids, int sz) {
    if (sz < 1 || ids.size() < static_cast<std::size_t>(sz)) return nullptr;
    // With 20 ids, button 1 gives entry 19, the last one, and button 14 gives entry 6.
    return &ids[ids.size() - static_cast<std::size_t>(sz)];
}

}  // namespace

ChatLineTaps::ChatLineTaps(app::denglu& controller, EquipmentMarket& equipment, ItemMarket& items)
    : controller_(controller), equipment_(equipment), items_(items) {
    controller_.on_row_tap(controller_.globe.list_button_rizhi, [this](int k) {
        controller_.click_sound();
        chakan(k);
    });
}

void ChatLineTaps::chakan(int sz) {
    const model::globe& globe = controller_.globe;
    if (globe.int_rizhi != chat_view) return;
    // A negative id marks a line that shares no piece.
    if (const int* piece = id_of_line(globe.lt_id, sz); piece != nullptr && *piece >= 0) equipment_.view_shared(*piece);
    if (const int* listing = id_of_line(globe.jy_id, sz)) {
        // Stored even when negative, so a line without a listing replaces the one chosen before.
        items_.wqidsz_wp = *listing;
        if (*listing >= 0) items_.get_jy_wp(*listing);
    }
}

}  // namespace pq::economy
