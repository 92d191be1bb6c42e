/*
 * Holds the fixed texts that hero commands send to a player, as compile-time constants with no
 * logic. heroes.cpp opens the whole namespace and passes them to `refuse`; other features use
 * names such as `bad_request` too, so each set stays in a namespace of its own.
 */
#pragma once

#include <string_view>

// What the roster, star-up, conversion, attribute and profession commands say when they
// refuse or report.
namespace pq::server::hero_notice {

inline constexpr std::string_view bad_request = "请求的数据不对";
inline constexpr std::string_view no_such_hero = "没有这个角色";
inline constexpr std::string_view no_gold = "金币不够";
// heroes.cpp gives this when the first material differs from the target in kind or grade; the
// second material need only share the target's element and grade.
inline constexpr std::string_view wrong_first_material = "材料一必须是同名同星的角色";
inline constexpr std::string_view wrong_second_material = "材料二必须是同系同星的角色";
inline constexpr std::string_view same_hero_twice = "同一个角色不能用两次";
inline constexpr std::string_view material_in_formation = "上阵中的角色不能作为材料";
inline constexpr std::string_view top_grade = "已经是最高星级了";
inline constexpr std::string_view not_enough_points = "可用点数不够";
inline constexpr std::string_view points_added = "加点成功";
inline constexpr std::string_view nothing_to_reset = "没有可以重置的点数";
inline constexpr std::string_view not_enough_fruit = "果实不够";
inline constexpr std::string_view same_profession = "已经是这个职业了";
inline constexpr std::string_view bonus_full = "加成已经满了";
inline constexpr std::string_view bonus_raised = "提升成功";

}  // namespace pq::server::hero_notice
