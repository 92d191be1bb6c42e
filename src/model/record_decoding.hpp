#pragma once

#include <span>
#include <string_view>

#include "model/battle_records.hpp"
#include "model/records.hpp"

// Decoders for the records replies carry. Each throws DecodeError when a number field is
// not a decimal integer or the record has fewer fields than its encoding; fields beyond
// the encoding are ignored.
namespace pq::model {

/// Reply parts as the dispatcher splits a line on '|': part 0 is the reply type.
using ReplyParts = std::span<const std::string_view>;

// One record in one reply part, its fields joined by '['.
wuqi decode_wuqi(std::string_view part);
wupin decode_wupin(std::string_view part);
wupin_jy decode_wupin_jy(std::string_view part);
juese decode_juese(std::string_view part);
pifu decode_pifu(std::string_view part);
pifu decode_pifu_short(std::string_view part);  ///< id and name only, as devouring offers them
tian decode_tian(std::string_view part);
chengc decode_chengc(std::string_view part);

// Replies that carry one record as separate parts after the type.
pifu decode_pifu_add(ReplyParts parts);   ///< parts 1 id, 2 pname; shiyong stays 0
tian decode_kuang_cj(ReplyParts parts);   ///< parts 1 id, 2 name, 3 pz

/// One `bat_s` action: part 1 subject, part 2 the targets as received, part 3 the six
/// pieces sh, subject_bfb, target_bfb, cri, rehp, mat_sh joined by ']'.
ss_bat_log decode_bat_s(ReplyParts parts);

/// The action as it enters play: every received field, wind-up 0, state "start".
ss_act_log start_action(const ss_bat_log& received);

}  // namespace pq::model
