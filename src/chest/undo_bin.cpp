/*
 * Lists discarded treasures that can still be taken back and sends the request for the one tapped.
 * Opening the panel asks for the list; get_fangqi decodes the reply, fills the rows and stores
 * each entry's id in ids_. A later tap reaches take_back, which finds the id by row, so the ids
 * and the visible rows must change together.
 */
#include "chest/undo_bin.hpp"

#include <vector>

#include "app/denglu.hpp"
#include "chest/ids.hpp"
#include "model/bonus_tables.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::chest {

namespace {

struct Entry {
    int id = 0;
    int minutes = 0;
    model::TreasureItem item;
};

/// "id^minutes^base^effects": the treasure text keeps its own `^`.
Entry read_entry(std::string_view text) {
    const net::Parts fields(text, '^', "field");
    Entry entry{fields.integer(0), fields.integer(1), {}};
    // The treasure begins after two fields and their separators: for "7^12^..." that is 1 + 1 + 2
    // + 1 = 5.
    const std::size_t treasure_start = fields.at(0).size() + 1 + fields.at(1).size() + 1;
    // With only "7^12" the start would be 5 in a text of 4 characters, and substr throws past the
    // end; the clamp passes an empty treasure text on instead.
    entry.item = model::decode_treasure(text.substr(std::min(treasure_start, text.size())));
    return entry;
}

}  // namespace

std::string bin_row_text(const model::TreasureItem& item, int minutes) {
    std::string text = model::treasure_title(item).value_or("?") + "   还可取回" + net::render_int(minutes) + "分钟\n";
    for (std::size_t s = 0; s < item.stats.size(); ++s)
        text.append(s ? " " : "").append(model::treasure_stat_captions[s]).append(net::render_int(item.stats[s]));
    std::string effects;
    for (const std::optional<int>& effect : item.effects) {
        if (!effect) continue;
        // An effect number without a table entry is left out of the row; if no effect gets a name,
        // the row says 无特效.
        if (const auto* name = model::table_entry(model::tables::baoxiang_texiao_sz, *effect))
            effects.append(effects.empty() ? "" : " ").append(*name);
    }
    text.append("\n").append(effects.empty() ? std::string("无特效") : effects);
    return text;
}

UndoBin::UndoBin(app::denglu& controller) : controller_(controller) {
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(undo_bin_button, [this] {
            ui::Xianshi_dis(controller_.at(undo_bin_panel), 1);
            controller_.send_request("get_fangqi");
        });
        controller_.on_click(undo_bin_panel, [this] { ui::Xianshi_dis(controller_.at(undo_bin_panel), 0); });
        // The handler keeps the row number, not an id, so it follows whatever list arrived last.
        for (std::size_t row = 0; row < rows; ++row)
            controller_.on_click(*undo_bin_rows[row], [this, row] { take_back(row); });
    });
    controller_.on_reply("get_fangqi", [this](const net::Parts& parts) { get_fangqi(parts); });
}

void UndoBin::take_back(std::size_t row) {
    // A row without an entry holds id 0 and sends nothing.
    if (ids_[row] == 0) return;
    controller_.send(net::Request("quhui_fabao").number(ids_[row]).with_session(controller_.session()));
}

void UndoBin::get_fangqi(const net::Parts& parts) {
    // Every entry is read before a row changes: an unreadable reply leaves the list as it was.
    std::vector<Entry> entries;
    // Entries start at part 1 and stop at the number of rows: with eight parts, parts 1 to 6 are
    // read and part 7 is ignored.
    for (std::size_t part = 1; part < parts.size() && entries.size() < rows; ++part)
        entries.push_back(read_entry(parts.at(part)));
    // Cleared first, so rows beyond a shorter list do not keep ids from the previous one.
    ids_ = {};
    for (std::size_t row = 0; row < rows; ++row) {
        engine::Node& node = controller_.at(*undo_bin_rows[row]);
        if (row < entries.size()) {
            ids_[row] = entries[row].id;
            ui::set_label(node, 0, bin_row_text(entries[row].item, entries[row].minutes));
        }
        ui::Xianshi_dis(node, row < entries.size() ? 1 : 0);
    }
    ui::set_label(controller_.at(undo_bin_summary), 0,
                  entries.empty() ? "最近30分钟内没有放弃的法宝"
                                  : "最近30分钟内放弃的法宝,点击一件即可装备\n(退还放弃时所得的金币,每件只能取回一次)");
}

}  // namespace pq::chest
