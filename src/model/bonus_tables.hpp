#pragma once

#include <array>
#include <string_view>

#include "model/text_store.hpp"

// Bonus lines that follow a rule per step rather than being written out one by one.
namespace pq::model::tables {
namespace detail {

/// Artifacts 0 to 29 come in threes per tier k (attack, magic, life with defence), each
/// tier adding the first tier's amounts again; 30 to 38 are the three percent lines, thrice.
constexpr auto compose_shenqi_shuxing() {
    TextStore<39, 39 * 32> lines;
    for (int k = 1; k <= 10; ++k) {
        lines.add("攻击+").add_number(100 * k).finish();
        lines.add("法伤+").add_number(100 * k).finish();
        lines.add("生命+").add_number(500 * k).add("和防御+").add_number(50 * k).finish();
    }
    for (int round = 0; round < 3; ++round) {
        lines.add("攻击+2%").finish();
        lines.add("法伤+2%").finish();
        lines.add("生命+2%和防御+2%").finish();
    }
    return lines;
}

/// Chest and treasure effects: eight categories of eight steps, the step n as a percent;
/// damage reduction counts in half percents, with a decimal only where one is needed.
constexpr auto compose_baoxiang_texiao() {
    constexpr std::array<std::string_view, 8> categories = {
        "攻击增加:", "速度增加:", "血量增加:", "法伤增加:", "防御增加:", "免伤增加:", "法爆增加:", "反击增加:",
    };
    constexpr std::string_view half_percent_category = "免伤增加:";
    TextStore<64, 64 * 24> effects;
    for (std::string_view category : categories) {
        for (int n = 1; n <= 8; ++n) {
            effects.add(category);
            if (category != half_percent_category) {
                effects.add_number(n);
            } else {
                effects.add_number(n / 2);
                if (n % 2 != 0) effects.add(".5");
            }
            effects.add("%").finish();
        }
    }
    return effects;
}

inline constexpr auto shenqi_shuxing_store = compose_shenqi_shuxing();
inline constexpr auto baoxiang_texiao_store = compose_baoxiang_texiao();

}  // namespace detail

/// Divine artifact bonus lines, by artifact number like `shenqi_name_sz`.
inline constexpr std::array<std::string_view, 39> shenqi_shuxing_sz = detail::shenqi_shuxing_store.views();

/// Chest and treasure effect texts, by effect number: 8 x category + (step - 1).
inline constexpr std::array<std::string_view, 64> baoxiang_texiao_sz = detail::baoxiang_texiao_store.views();

}  // namespace pq::model::tables
