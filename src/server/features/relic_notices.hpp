/*
 * Holds the fixed wording for commands about swords, treasures, impressions, artifacts and chests,
 * kept in one place so that handlers share the same lines. Unlike the quest wording it has no
 * functions: each line is complete as it stands.
 */
#pragma once

#include <string_view>

// What the sword, treasure, impression, artifact and chest commands say when they refuse
// or report.
namespace pq::server::relic_notice {

inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view no_gold = "金币不够";
inline constexpr std::string_view sword_top_level = "仙剑已经是最高等级了";
inline constexpr std::string_view sword_top_stars = "仙剑已经是最高星级了";
inline constexpr std::string_view no_fragments = "碎片不够";
inline constexpr std::string_view no_silver_chests = "银箱不够";
inline constexpr std::string_view no_recipe = "这个神器不能合成";
// Covers two cases in shenqi_hc, too few ingredient artifacts and too little of the material, so
// the player is not told which one is missing.
inline constexpr std::string_view no_ingredients = "合成材料不够";
inline constexpr std::string_view combined = "合成成功";
inline constexpr std::string_view no_battles_left = "今天的神器战斗次数已经用完了";
inline constexpr std::string_view no_chests = "没有宝箱了";
inline constexpr std::string_view nothing_waiting = "没有等待选择的法宝";
inline constexpr std::string_view decide_first = "请先选择装备或放弃上一个法宝";
inline constexpr std::string_view treasure_worn = "装备法宝成功";
inline constexpr std::string_view no_such_treasure = "这个位置还没有法宝";
inline constexpr std::string_view not_in_bin = "这件法宝已经不能取回了";
inline constexpr std::string_view taken_back = "取回法宝成功";

}  // namespace pq::server::relic_notice
