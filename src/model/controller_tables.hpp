#pragma once

#include <array>
#include <string_view>

#include "engine/color.hpp"

// Tables the game-screen controller owns and the feature modules share: quality colours,
// treasure and element words, mine kinds, professions and the treasure ring's layout.
namespace pq::model {

/// Equipment quality colours, by `pz`: white, green, blue, purple, red (8-bit 76/248/48,
/// 48/177/248, 226/48/248, 248/48/68), opaque.
inline constexpr std::array<engine::Color, 5> clo_sz = {{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {0.29803923f, 0.972549f, 0.1882353f, 1.0f},
    {0.1882353f, 0.69411767f, 0.972549f, 1.0f},
    {0.8862745f, 0.1882353f, 0.972549f, 1.0f},
    {0.972549f, 0.1882353f, 0.26666668f, 1.0f},
}};

/// The same colours at alpha 100 of 255, for backgrounds.
inline constexpr std::array<engine::Color, 5> clo_sz2 = [] {
    constexpr float background_alpha = 0.39215687f;
    std::array<engine::Color, 5> faded = clo_sz;
    for (auto& colour : faded) colour.a = background_alpha;
    return faded;
}();

/// The eight trigrams, one per magic treasure kind.
inline constexpr std::array<std::string_view, 8> fabao_str = {"乾", "坤", "震", "巽", "离", "坎", "艮", "兑"};

/// Magic treasure grades.
inline constexpr std::array<std::string_view, 8> fabao_pz = {"普通", "勇者", "传奇", "传说", "史诗", "王者", "荣耀", "圣人"};

/// The five elements with their colour markup.
inline constexpr std::array<std::string_view, 5> wx_str = {
    "<color=#FFD400>金</color>",
    "<color=#10FD00>木</color>",
    "<color=#00A0FD>水</color>",
    "<color=#FD3B00>火</color>",
    "<color=#191919>土</color>",
};

/// Mine kinds with their colour markup, by `tian.pz`: iron, silver, gold.
inline constexpr std::array<std::string_view, 3> kuang_str = {
    "<color=#00A0FD>铁矿</color>",
    "<color=#10FD00>银矿</color>",
    "<color=#FFD400>金矿</color>",
};

/// What each element's points raise, by element.
inline constexpr std::array<std::string_view, 5> wuxing_xg = {
    "当前金属性增加攻击:",
    "当前木属性增加血量:",
    "当前水属性增加速度:",
    "当前火属性增加法伤:",
    "当前土属性增加防御:",
};

/// Percent gained per element point, by element.
inline constexpr std::array<int, 5> wuxing_add = {3, 3, 3, 3, 5};

/// The attribute each immortal sword raises, by sword.
inline constexpr std::array<std::string_view, 5> xianjian_str = {"血量", "速度", "攻击", "法伤", "防御"};

/// Professions; also a hero's element, by `jid % 4`.
inline constexpr std::array<std::string_view, 4> zhiye_str = {"风", "火", "雷", "电"};

/// Where the eight treasure buttons sit around the ring, by treasure kind.
inline constexpr std::array<int, 8> fabao_x = {0, 313, 371, 313, 0, -268, -363, -268};
inline constexpr std::array<int, 8> fabao_y = {371, 243, 0, -273, -368, -273, 0, 243};

}  // namespace pq::model
