/*
 * Sends typed chat lines and broadcasts, and turns incoming chat replies into coloured lines for
 * the log panel. The send buttons read their fields at the moment of the click. A reply goes to
 * chat(), which picks a layout by kind and hands LogPanel the text with two ids, one for shared
 * equipment and one for an item listing.
 */
#include "economy/chat.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "economy/log_panel.hpp"
#include "economy/log_rules.hpp"
#include "economy/player_text.hpp"
#include "heroes/typed_request.hpp"
#include "model/globe.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"

namespace pq::economy {

namespace {

constexpr std::string_view line_kind = "0";
constexpr std::string_view shared_equipment_kind = "1";
constexpr std::string_view broadcast_kind = "2";

/// The table's entry as text, "" for a number outside it.
template <class Table>
std::string entry_or_blank(const Table& table, long long index) {
    // The lookup yields null outside the table, so a number from the server cannot index past its
    // end.
    const auto* entry = model::table_entry(table, index);
    return entry != nullptr ? std::string(*entry) : std::string();
}

}  // namespace

Chat::Chat(app::denglu& controller, LogPanel& log) : controller_(controller), log_(log) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        // The caption is built from broadcast_gold, so changing that constant changes the price on
        // the button too.
        ui::set_label(controller_.at(broadcast_send_button), 0, broadcast_caption());
        controller_.on_click(chat_send_button, [this] {
            heroes::send_typed(controller_, net::Request("fasonglt"), controller_.input(chat_field).text, chat_needed);
        });
        controller_.on_click(broadcast_send_button, [this] {
            heroes::send_typed(controller_, net::Request("fasonglb"), controller_.input(broadcast_field).text,
                               broadcast_needed);
        });
    });
    controller_.on_reply("chat", [this](const net::Parts& parts) { chat(parts); });
}

std::string Chat::broadcast_caption() { return "喇叭 " + net::render_int(broadcast_gold) + "金币"; }

void Chat::chat(const net::Parts& parts) {
    // Converted before it is joined to the colour tags below, so that markup in a name cannot
    // disturb them.
    const std::string name = as_plain_text(parts.at(1));
    const std::string_view kind = parts.at(2);
    if (kind == line_kind) {
        const std::string text = as_plain_text(parts.at(3));
        // Read before the line is written. It goes in the last argument, the listing id, while the
        // equipment id stays nothing_shared.
        const int item_listing = parts.integer(4);
        log_.write_chat_line("<color=#FF0909>" + name + ":</color><color=#08FFE4>" + text + "</color>", nothing_shared,
                             item_listing);
    } else if (kind == shared_equipment_kind) {
        const int equipment = parts.integer(3);
        const int level = parts.integer(4);
        const int piece_kind = parts.integer(5);
        // Ten levels share one name prefix: level 37 gives entry 3, as do 30 to 39. If either
        // table has no entry, that half of the name is blank.
        const std::string piece = entry_or_blank(model::globe::wuqi_name1_sz, level / 10) +
                                  entry_or_blank(model::globe::wuqi_name_sz, piece_kind);
        // The ids are the reverse of a plain line's: the equipment id is set and the listing id is
        // nothing_shared.
        log_.write_chat_line("<color=#B4B4B4><color=#FF0909>" + name + "</color>分享了装备:<color=#08FFE4>" + piece +
                                 "</color>,请点击查看</color>",
                             equipment, nothing_shared);
    } else if (kind == broadcast_kind) {
        const std::string text = as_plain_text(parts.at(3));
        // A broadcast carries neither id, but still passes both placeholders.
        log_.write_chat_line("<color=#B4B4B4><color=#FF0909>" + name + "</color><color=#08FFE4>" + text +
                                 "</color></color>",
                             nothing_shared, nothing_shared);
    }
}

}  // namespace pq::economy
