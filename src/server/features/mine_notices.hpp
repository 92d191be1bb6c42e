/*
 * Holds the player-facing texts of the mine commands, fixed ones as string views and inline
 * functions where a number or name is filled in. Some names, such as bad_request and no_gold, also
 * exist in market_notice, so a file that uses both namespaces wholesale finds them ambiguous.
 */
#pragma once

#include <string>
#include <string_view>

// What the mine and field commands say when they refuse or report.
namespace pq::server::mine_notice {

inline constexpr std::string_view feature = "矿场";  ///< in "等级达到30级才能使用矿场"
inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view no_such_slot = "没有这座矿";
// Answers a search of another player's slot, and also a won battle whose take_over then fails.
inline constexpr std::string_view held_by_another = "这座矿已经被别人占领了,先去占领它吧";
inline constexpr std::string_view not_yours = "这不是你占领的矿";
inline constexpr std::string_view not_matured = "矿还没有成熟";
inline constexpr std::string_view already_yours = "这座矿已经是你的了";
inline constexpr std::string_view unoccupied = "这座矿还没有人占领,搜索就能得到它";
inline constexpr std::string_view no_gold = "金币不够";
inline constexpr std::string_view field_full = "这块灵田已经满了";
inline constexpr std::string_view mines_not_developed = "矿场不能开发,请去灵田";
inline constexpr std::string_view occupied = "占领成功";
inline constexpr std::string_view beaten = "占领失败,对手太强了";
inline constexpr std::string_view nobody = "无";  ///< discoverer or occupant of an untouched slot
// Stands in the field of get_kuang_xq that otherwise carries the seconds to maturity, when the
// slot has no occupant.
inline constexpr std::string_view not_mined = "未开采";

inline std::string cooling_down(std::int64_t seconds) { return "占领冷却中,还要" + std::to_string(seconds) + "秒"; }
inline std::string protected_for(std::int64_t seconds) {
    return "这座矿刚被占领,保护中,还要" + std::to_string(seconds) + "秒";
}
// Takes the limit itself, not the number the player holds.
inline std::string too_many(int max) { return "最多只能占领" + std::to_string(max) + "座矿"; }
/// The settlement line of a won occupation: "占领了矿脉1".
inline std::string taken(std::string_view slot) { return "占领了" + std::string(slot); }
inline std::string lost_to(std::string_view slot, std::string_view attacker) {
    return "你的" + std::string(slot) + "被" + std::string(attacker) + "占领了";
}

}  // namespace pq::server::mine_notice
