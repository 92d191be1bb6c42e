#pragma once

#include <string_view>

// What the skin commands say when they refuse or report.
namespace pq::server::skin_notice {

inline constexpr std::string_view feature = "皮肤";  ///< in "等级达到30级才能使用皮肤"
inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view no_such_skin = "没有这件皮肤";
inline constexpr std::string_view skins_full = "皮肤已经满了";
inline constexpr std::string_view no_gold = "金币不够";
inline constexpr std::string_view devour_itself = "皮肤不能吞噬自己";
inline constexpr std::string_view victim_worn = "穿戴中的皮肤不能被吞噬,请先脱下";
inline constexpr std::string_view entries_full = "皮肤的属性条目已满,请先放弃一些";
inline constexpr std::string_view no_such_entry = "没有这条属性";
inline constexpr std::string_view not_worn = "这件皮肤没有穿戴";

}  // namespace pq::server::skin_notice
