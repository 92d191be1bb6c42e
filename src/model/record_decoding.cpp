/*
 * Binds each record decoder to the wire layout that fixes its field order. Records packed in one
 * part go straight to the layout, while those spread over several parts first lose the reply type
 * or are flattened into one field list. A battle action is decoded as received and then copied
 * into the form used in play.
 */
#include "model/record_decoding.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "model/record_layouts.hpp"
#include "net/wire.hpp"

namespace pq::model {
namespace {

/// The parts joined back into the text of their line, for quoting in errors.
std::string line_of(ReplyParts parts) {
    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) line += net::field_separator;
        line.append(parts[i]);
    }
    return line;
}

/// A record whose fields are the parts after the type.
template <class Layout>
auto decode_reply_fields(const Layout& layout, ReplyParts parts) {
    // The guard matters because subspan(1) on an empty span is undefined behaviour; an empty reply
    // goes on with no fields.
    const ReplyParts fields = parts.empty() ? parts : parts.subspan(1);
    return decode_fields(layout, fields, line_of(parts));
}

}  // namespace

wuqi decode_wuqi(std::string_view part) { return decode_part(wuqi_wire, part); }
wupin decode_wupin(std::string_view part) { return decode_part(wupin_wire, part); }
wupin_jy decode_wupin_jy(std::string_view part) { return decode_part(wupin_jy_wire, part); }
juese decode_juese(std::string_view part) { return decode_part(juese_wire, part); }
pifu decode_pifu(std::string_view part) { return decode_part(pifu_wire, part); }
pifu decode_pifu_short(std::string_view part) { return decode_part(pifu_short_wire, part); }
tian decode_tian(std::string_view part) { return decode_part(tian_wire, part); }
chengc decode_chengc(std::string_view part) { return decode_part(chengc_wire, part); }

// Shares its layout with decode_pifu_short, so a change to that layout affects both reply shapes.
pifu decode_pifu_add(ReplyParts parts) { return decode_reply_fields(pifu_short_wire, parts); }
tian decode_kuang_cj(ReplyParts parts) { return decode_reply_fields(tian_wire, parts); }

ss_bat_log decode_bat_s(ReplyParts parts) {
    // Subject and targets are parts of their own; the rest of the action shares part 3.
    constexpr std::size_t action_part = 3;
    // Drops parts after the third, so they reach neither the fields nor the line quoted in an
    // error.
    const ReplyParts read = parts.first(std::min(parts.size(), action_part + 1));
    std::vector<std::string_view> fields;
    // Parts 1 and 2 must go in before the split pieces, since fields match the layout by position:
    // 2 + 6 pieces fill its eight fields. A short reply only shortens the list at its end, never
    // shifting a later value into an earlier field.
    for (std::size_t i = 1; i < read.size() && i < action_part; ++i) fields.push_back(read[i]);
    if (read.size() > action_part) {
        for (auto piece : net::split(read[action_part], net::item_separator)) fields.push_back(piece);
    }
    return decode_fields(ss_bat_log_wire, fields, line_of(read));
}

// Fields are copied one by one, so one added to ss_bat_log reaches play only if it is also copied
// here.
ss_act_log start_action(const ss_bat_log& received) {
    ss_act_log action;
    action.subject = received.subject;
    action.targer = received.targer;
    action.sh = received.sh;
    action.subject_bfb = received.subject_bfb;
    action.target_bfb = received.target_bfb;
    action.cri = received.cri;
    action.rehp = received.rehp;
    action.mat_sh = received.mat_sh;
    action.h_sz = 0;
    action.q_sz = 0;
    action.zt = action_playing;
    return action;
}

}  // namespace pq::model
