/*
 * Draws one piece on a control from its record and the lookup tables. Each lookup stands alone, so
 * one that fails does not hold back the others; label positions come from the caller, picture
 * positions are fixed.
 */
#include "heroes/piece_look.hpp"

#include <string>

#include "app/denglu.hpp"
#include "model/controller_tables.hpp"
#include "model/record_display.hpp"
#include "model/table_entry.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"

namespace pq::heroes {

void paint_piece(const app::denglu& controller, engine::Node& control, const model::wuqi& piece,
                 const PieceLabels& labels) {
    if (const auto name = model::wuqi_display_name(piece)) ui::set_label(control, labels.name, *name);
    ui::set_label(control, labels.enhancement, "+" + net::render_int(piece.qianghua));
    // An unlocked piece writes empty text, which clears the mark of a piece shown before.
    ui::set_label(control, labels.lock, piece.suo != 0 ? "锁" : "");
    if (const auto* solid = model::table_entry(model::clo_sz, piece.pz)) ui::picture(control, piece_frame).color = *solid;
    if (const auto* faded = model::table_entry(model::clo_sz2, piece.pz)) ui::picture(control, piece_tint).color = *faded;
    if (const auto picture = model::wuqi_picture(piece)) controller.set_sprite(ui::picture(control, piece_picture), *picture);
}

}  // namespace pq::heroes
