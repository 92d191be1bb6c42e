#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pq::model {

/// One magic treasure as the chest and the treasure detail send it: a base part and an
/// effect part joined by `^`. The base is eight `[`-joined fields: quality and trigram
/// (each counted from 1), the level as text, then the five statistics; the effects are
/// `[`-joined effect numbers, where an empty entry holds a place but no effect.
struct TreasureItem {
    static constexpr std::size_t stat_count = 5;

    int quality = 0;
    int trigram = 0;
    std::string level;
    std::array<int, stat_count> stats{};      ///< speed, health, attack, spell damage, defence
    std::vector<std::optional<int>> effects;  ///< by position; empty entries hold nothing
};

/// Reads one treasure text; throws DecodeError naming what is missing or unreadable
/// (a part without `^`, a base with fewer than eight fields, a number that is not one).
/// Numbers outside the name tables are read as they stand: each screen decides.
TreasureItem decode_treasure(std::string_view text);

/// The captions of the five statistics, in their order.
inline constexpr std::array<std::string_view, TreasureItem::stat_count> treasure_stat_captions = {
    "速度:", "血量:", "攻击:", "法伤:", "防御:"};

/// Effect number e is of category e div 8 (attack, speed, health, spell damage, defence,
/// damage reduction, magic burst, counterattack) at step e mod 8 + 1.
struct EffectRank {
    int category = 0;
    int step = 0;
};
inline constexpr int effect_categories = 8;
inline constexpr int steps_per_category = 8;

/// The category and step of an effect; nothing for numbers outside 0..63, which belong
/// to no category.
std::optional<EffectRank> effect_rank(int effect);

/// "[传奇] [坤] Lv:15": the quality, the trigram and the level; nothing when the quality or
/// the trigram lies outside its table.
std::optional<std::string> treasure_title(const TreasureItem& item);

}  // namespace pq::model
