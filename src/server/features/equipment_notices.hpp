/*
 * Fixed texts that the equipment handlers hand to refuse() when they turn a request down, or to
 * notice() when a paid enhancement fails. Nothing here holds state.
 */
#pragma once

#include <string_view>

// What the equipment commands say when they refuse or report.
namespace pq::server::equipment_notice {

inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view no_such_piece = "没有这件装备";
// This and piece_worn are the two answers of kept_back, shared by selling and dismantling.
inline constexpr std::string_view piece_locked = "装备已锁定,请先解锁";
inline constexpr std::string_view piece_worn = "请先卸下这件装备";
inline constexpr std::string_view level_too_low = "等级不够,不能穿戴";
inline constexpr std::string_view not_red = "只有红色装备可以分解";
inline constexpr std::string_view no_gold = "金币不够";
inline constexpr std::string_view enhance_top = "已经强化到最高了";
// Not a refusal: the price is already spent when this is sent.
inline constexpr std::string_view enhance_failed = "强化失败";
inline constexpr std::string_view rank_top = "星阶已经最高了";
inline constexpr std::string_view nothing_refined = "没有可以替换的变异,请先洗练";
inline constexpr std::string_view nothing_to_sell = "没有可以出售的装备";
inline constexpr std::string_view bad_search = "设置的ID不对";
inline constexpr std::string_view not_found = "没有找到这件装备";

}  // namespace pq::server::equipment_notice
