/*
 * Holds the fixed wording that the quest handlers share, so that a refusal or report reads the
 * same wherever it is sent; two small functions build the lines that need a reward or item name
 * put in.
 */
#pragma once

#include <string>
#include <string_view>

// What the quest, experience pool and achievement commands say when they refuse or report.
namespace pq::server::quest_notice {

inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view not_finished = "任务还没完成";
inline constexpr std::string_view chain_finished = "主线任务已全部完成";
inline constexpr std::string_view day_finished = "今日任务已全部完成";
inline constexpr std::string_view given_up = "已放弃任务";
inline constexpr std::string_view refreshed = "刷新成功";
inline constexpr std::string_view no_gold = "金币不够";
inline constexpr std::string_view pool_feature = "经验池";
inline constexpr std::string_view no_exchanges_left = "今天的兑换次数已经用完了";
inline constexpr std::string_view top_level = "已经满级了";
inline constexpr std::string_view nothing = "无";
// Fills the progress field once the day's quests are done, so the fields after it keep their
// places.
inline constexpr std::string_view no_progress = "-";

inline std::string claimed(std::string_view reward) { return "领取成功,获得" + std::string(reward); }
inline std::string not_enough(std::string_view item) { return std::string(item) + "不够"; }

}  // namespace pq::server::quest_notice
