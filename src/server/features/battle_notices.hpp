#pragma once

#include <string_view>

// What the battle, travel, mode, boss and cave commands say when they refuse or report.
namespace pq::server::battle_notice {

inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view in_battle = "正在战斗中,请稍后再来";
inline constexpr std::string_view level_too_low = "等级不够";  // followed by the level needed
inline constexpr std::string_view no_attempts = "今天的挑战次数已经用完了";
inline constexpr std::string_view choose_effect_first = "请先选择一个效果";
inline constexpr std::string_view no_offer = "现在没有可以选择的效果";
inline constexpr std::string_view no_refreshes = "今天的刷新次数已经用完了";
inline constexpr std::string_view rebirth_level = "等级达到130级才能转生";
inline constexpr std::string_view bad_settings = "设置的数值不对";
inline constexpr std::string_view boss_away = "世界Boss还没有出现";
inline constexpr std::string_view boss_too_soon = "挑战太频繁了,请稍后再来";
inline constexpr std::string_view room_full = "房间已满";
inline constexpr std::string_view already_in_room = "你已经在这个房间里了";
inline constexpr std::string_view bad_speed = "没有这个战斗速度";
inline constexpr std::string_view speed_needs_rebirths = "转生";  // then "N次后才能使用M倍速度"
inline constexpr std::string_view speed_set = "战斗速度:";  // followed by the speed and "倍"

}  // namespace pq::server::battle_notice
