#pragma once

#include <string_view>

// What mail, chat and the rankings say when they refuse or report.
namespace pq::server::social_notice {

inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view no_such_mail = "没有这封邮件,可能已经领取过了";
inline constexpr std::string_view too_fast = "说话太快了,请稍后再发";
inline constexpr std::string_view no_gold = "金币不够,发送广播需要";
inline constexpr std::string_view no_such_piece = "没有这件装备";

}  // namespace pq::server::social_notice
