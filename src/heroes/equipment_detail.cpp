/*
 * Sends the player's actions on the selected piece and applies the replies to the list that
 * EquipmentList holds. wuqiXq reads a whole detail reply and then draws it; the other handlers
 * change or remove the piece, redraw the page and close the panel. Most replies do not say which
 * piece they are about: the handlers take it from equipment_.selected(), which can be null by the
 * time a reply arrives.
 */
#include "heroes/equipment_detail.hpp"

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "app/denglu.hpp"
#include "heroes/equipment_list.hpp"
#include "heroes/ids.hpp"
#include "heroes/mutation_text.hpp"
#include "heroes/typed_request.hpp"
#include "model/controller_tables.hpp"
#include "model/record_display.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

/// The captions of the six comparison lines: five statistics, then the mutation.
constexpr std::array<std::string_view, 5> statistic_captions = {"血量:+", "攻击:+", "法伤:+", "防御:+", "速度:+"};

// Labels of the statistics block: this piece's lines are 4, 6, .. 14, the worn piece's
// 3, 5, .. 13; 3 to 13 are cleared first.
constexpr std::size_t first_worn_label = 3;
constexpr std::size_t first_own_label = 4;
constexpr std::size_t last_cleared_label = 13;

/// A detail reply of this many parts or fewer has nothing worn in the slot.
constexpr std::size_t parts_without_worn = 9;

/// One side of the comparison: five statistics as the server writes them and a mutation.
struct Side {
    // Views, not copies: a Side is usable only while the text of the reply it was read from lives.
    // The handlers draw it before they return.
    std::array<std::string_view, 5> statistics;
    int mutation = 0;
};

/// A detail reply, read whole before anything is drawn, so an unreadable one changes nothing.
struct DetailReply {
    Side own;
    // Indices into wx_str, written after the piece's name in the title.
    std::vector<int> elements;
    // Empty when nothing is worn in the slot.
    std::optional<Side> worn;
    std::string_view rank;
};

// Takes six parts in a row, five statistics and then the mutation: from 1 that is parts 1 to 5 and
// 6, from 8 it is parts 8 to 12 and 13.
Side read_side(const net::Parts& parts, std::size_t first) {
    Side side;
    for (std::size_t k = 0; k < side.statistics.size(); ++k) side.statistics[k] = parts.at(first + k);
    side.mutation = parts.integer(first + side.statistics.size());
    return side;
}

DetailReply read_detail(const net::Parts& parts) {
    DetailReply reply;
    reply.own = read_side(parts, 1);
    // An empty part 7 means no elements, so it is not split into numbers at all.
    if (const std::string_view tags = parts.at(7); !tags.empty()) {
        const net::Parts elements(tags, net::item_separator, "element");
        for (std::size_t j = 0; j < elements.size(); ++j) reply.elements.push_back(elements.integer(j));
    }
    // The worn piece's parts sit before the rank and push it back. A reply of nine parts, 0 to 8,
    // ends with the rank in part 8; a longer one has the worn side in 8 to 13 and the rank in 15.
    if (parts.size() <= parts_without_worn) {
        reply.rank = parts.at(8);
    } else {
        reply.worn = read_side(parts, 8);
        reply.rank = parts.at(15);  // part 14 carries nothing the detail shows
    }
    return reply;
}

/// Writes one column of the comparison from `first`, every second label.
void draw_side(engine::Node& statistics, std::size_t first, const Side& side) {
    for (std::size_t k = 0; k < side.statistics.size(); ++k)
        ui::set_label(statistics, first + 2 * k, std::string(statistic_captions[k]).append(side.statistics[k]));
    // The mutation goes below the five statistics: label 4 + 10 = 14 for this piece and 3 + 10 =
    // 13 for the worn one.
    if (const auto text = mutation_text(side.mutation))
        ui::set_label(statistics, first + 2 * side.statistics.size(), *text);
}

}  // namespace

EquipmentDetail::EquipmentDetail(app::denglu& controller, EquipmentList& equipment)
    : controller_(controller), equipment_(equipment) {
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(rank_up_button, [this] { equipment_.send_about_selected("shengjie"); });
    });
    controller_.wiring.at(app::WiringStep::arry_button2_rest, [this] {
        controller_.on_click(enhance_button, [this] { equipment_.send_about_selected("qianghua"); });
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(equipment_detail_panel,
                             [this] { ui::Xianshi_dis(controller_.at(equipment_detail_panel), 0); });
        // Wearing also sends the tab, since the same piece can go to the hero or to the pet; the
        // other actions need only the id.
        controller_.on_click(wear_button, [this] { equipment_.send_about_selected("chuanxie", true); });
        controller_.on_click(lock_button, [this] { equipment_.send_about_selected("suoding"); });
        controller_.on_click(sell_button, [this] { equipment_.send_about_selected("chushou"); });
        controller_.on_click(list_for_sale_button, [this] { list_for_sale(); });
        // The shared piece comes back to every player as a chat line they can tap.
        controller_.on_click(share_button, [this] { equipment_.send_about_selected("fenxiang"); });
    });
    controller_.on_reply("wuqiXq", [this](const net::Parts& parts) { wuqiXq(parts); });
    controller_.on_reply("chuanxie", [this](const net::Parts& parts) { chuanxie(parts); });
    controller_.on_reply("suoding", [this](const net::Parts& parts) { suoding(parts); });
    controller_.on_reply("qianghua", [this](const net::Parts& parts) { qianghua(parts); });
    controller_.on_reply("shengjie", [this](const net::Parts& parts) { shengjie(parts); });
    controller_.on_reply("chushou", [this](const net::Parts& parts) { chushou(parts); });
    controller_.on_reply("wuqi_fenjie", [this](const net::Parts& parts) { wuqi_fenjie(parts); });
    controller_.on_reply("shangjia", [this](const net::Parts& parts) { shangjia(parts); });
}

void EquipmentDetail::wuqiXq(const net::Parts& parts) {
    const DetailReply reply = read_detail(parts);
    const model::wuqi* piece = equipment_.selected();

    // The selection may be gone by now. The statistics come from the reply and are drawn anyway,
    // while the title, the mark and the level line need the piece itself.
    if (piece != nullptr) {
        std::string title = model::wuqi_display_name(*piece).value_or("") + " ID:" + net::render_int(piece->id);
        // A number with no entry in wx_str is left out of the title.
        for (const int element : reply.elements)
            if (const auto* name = model::table_entry(model::wx_str, element)) title.append(" ").append(*name);
        ui::set_label(controller_.at(equipment_title), 0, std::move(title));
    }

    engine::Node& statistics = controller_.at(equipment_statistics);
    for (std::size_t k = first_worn_label; k <= last_cleared_label; ++k) ui::set_label(statistics, k, "");
    draw_side(statistics, first_own_label, reply.own);
    if (reply.worn) {
        draw_side(statistics, first_worn_label, *reply.worn);
    } else {
        // Fills the worn column's statistics, labels 3 to 11; label 13, its mutation, stays blank
        // from the clearing above.
        for (std::size_t k = 0; k < statistic_captions.size(); ++k)
            ui::set_label(statistics, first_worn_label + 2 * k, std::string(not_worn));
    }

    if (piece != nullptr) {
        ui::Xianshi_image_dis(controller_.at(equipment_tradable_mark), piece->bangding == 0 ? 1 : 0);
        ui::set_label(controller_.at(equipment_level_label), 0,
                      "Lv:" + net::render_int(piece->level) + " 星阶:+" + std::string(reply.rank));
    }
    ui::Xianshi_dis(controller_.at(equipment_detail_panel), 1);
}

// One reply serves both directions: a worn piece is taken off, a piece in the bag is put on.
void EquipmentDetail::chuanxie(const net::Parts&) {
    if (model::wuqi* piece = equipment_.selected()) {
        if (piece->shiyong != 0) {
            piece->shiyong = 0;
        } else if (model::table_entry(model::globe::wuqi_name_sz, piece->wid) != nullptr) {
            // The piece goes to its kind's slot of the tab shown; what was there goes back to the bag.
            const int slot = equipment_.wearer_sign() * (piece->wid + 1);
            // With wid 2 and a wearer sign of -1 the slot is -3, which wuqi_dis draws as the pet's
            // third slot. The loop has to run before the piece gets its slot, or it would send
            // this piece back to the bag too.
            for (model::wuqi& other : equipment_.list_wuqi)
                if (other.shiyong == slot) other.shiyong = 0;
            piece->shiyong = slot;
        }
    }
    redraw_and_close();
}

void EquipmentDetail::suoding(const net::Parts& parts) {
    // The lock state is set from the reply, not toggled, so a repeated reply does no harm.
    const int suo = parts.integer(1);
    if (model::wuqi* piece = equipment_.selected()) piece->suo = suo;
    redraw_and_close();
}

void EquipmentDetail::qianghua(const net::Parts&) {
    if (const model::wuqi* piece = equipment_.selected()) {
        const int id = piece->id;
        // Raises each entry that shares the id, not just the selected one; the INT_MAX test keeps
        // the increment from overflowing.
        for (model::wuqi& same : equipment_.list_wuqi)
            if (same.id == id && same.qianghua < INT_MAX) ++same.qianghua;
    }
    redraw_and_close();
    controller_.text_dis_f(enhanced);
}

// Nothing in the list changes: the rank shown in the detail comes from the wuqiXq reply, so the
// next one opened brings the new value.
void EquipmentDetail::shengjie(const net::Parts&) {
    redraw_and_close();
    controller_.text_dis_f(ranked_up);
}

void EquipmentDetail::chushou(const net::Parts&) { remove_selected(sold); }

void EquipmentDetail::wuqi_fenjie(const net::Parts&) { remove_selected(dismantled); }

void EquipmentDetail::shangjia(const net::Parts&) {
    // A page refilled since the offer was sent no longer says which piece left it.
    if (equipment_.selected() != nullptr) remove_selected(listed);
}

void EquipmentDetail::list_for_sale() {
    const model::wuqi* piece = equipment_.selected();
    // Checked before the price, so without a selection nothing is sent and no notice appears.
    if (piece == nullptr) return;
    const std::string& price = controller_.input(sale_price_field).text;
    if (empty_or_zero(price)) {
        controller_.text_dis_f(price_wrong);
        return;
    }
    send_checked(controller_, net::Request("shangjia").number(piece->id).text(price).with_session(controller_.session()));
}

void EquipmentDetail::remove_selected(std::string_view notice) {
    // Erasing moves the later pieces down by one, and the row handlers still hold the old indices
    // until redraw_and_close builds the rows again. The notice appears even when nothing was
    // selected, which is why shangjia tests the selection itself.
    if (equipment_.selected() != nullptr)
        equipment_.list_wuqi.erase(equipment_.list_wuqi.begin() + equipment_.int_wuqi);
    redraw_and_close();
    controller_.text_dis_f(notice);
}

void EquipmentDetail::redraw_and_close() {
    equipment_.wuqi_dis(equipment_.wq_style);
    ui::Xianshi_dis(controller_.at(equipment_detail_panel), 0);
}

}  // namespace pq::heroes
