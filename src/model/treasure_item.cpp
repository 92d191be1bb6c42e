/*
 * Turns one treasure text into a TreasureItem and derives effect ranks and the title line from its
 * numbers. Decoding checks only the shape of the text and that its numbers parse, so out-of-range
 * values get through. The rank and title helpers therefore do their own range checks and return
 * nothing instead of throwing.
 */
#include "model/treasure_item.hpp"

#include "model/controller_tables.hpp"
#include "model/table_entry.hpp"
#include "model/decode_error.hpp"
#include "net/wire.hpp"

namespace pq::model {

namespace {

// Inside the base part.
constexpr std::size_t quality_field = 0;
constexpr std::size_t trigram_field = 1;
constexpr std::size_t level_field = 2;
constexpr std::size_t first_stat_field = 3;
constexpr std::size_t base_fields = first_stat_field + TreasureItem::stat_count;

constexpr std::array<std::string_view, base_fields> field_names = {
    "quality", "trigram", "level", "speed", "health", "attack", "spell damage", "defence"};
constexpr std::string_view record = "treasure";

int integer_field(std::string_view text, std::string_view field) {
    int value = 0;
    if (!net::parse_int(text, value)) throw DecodeError(record, field, text, DecodeError::Problem::not_integer);
    return value;
}

}  // namespace

TreasureItem decode_treasure(std::string_view text) {
    const std::vector<std::string_view> halves = net::split(text, net::pair_separator);
    if (halves.size() < 2) throw DecodeError(record, "effects", text, DecodeError::Problem::missing);
    const std::vector<std::string_view> base = net::split(halves[0], net::record_separator);
    // The count of fields present is also the index of the first missing one: a base of five
    // fields reports "attack", entry 5. The check keeps that index inside field_names.
    if (base.size() < base_fields)
        throw DecodeError(record, field_names[base.size()], halves[0], DecodeError::Problem::missing);
    TreasureItem item;
    item.quality = integer_field(base[quality_field], field_names[quality_field]);
    item.trigram = integer_field(base[trigram_field], field_names[trigram_field]);
    item.level = std::string(base[level_field]);
    for (std::size_t s = 0; s < TreasureItem::stat_count; ++s)
        item.stats[s] = integer_field(base[first_stat_field + s], field_names[first_stat_field + s]);
    for (std::string_view effect : net::split(halves[1], net::record_separator)) {
        if (effect.empty()) item.effects.emplace_back();
        else item.effects.emplace_back(integer_field(effect, "effect"));
    }
    return item;
}

std::optional<EffectRank> effect_rank(int effect) {
    // Tested before dividing, because a negative number would give a negative category or step.
    // Effect 13 becomes category 1, step 6.
    if (effect < 0 || effect >= effect_categories * steps_per_category) return std::nullopt;
    return EffectRank{effect / steps_per_category, effect % steps_per_category + 1};
}

std::optional<std::string> treasure_title(const TreasureItem& item) {
    // Quality and trigram count from 1, the tables from 0. A 0 becomes -1, which table_entry
    // rejects, and subtracting as long long cannot overflow even for the smallest int.
    const auto* quality = table_entry(fabao_pz, item.quality - 1LL);
    const auto* trigram = table_entry(fabao_str, item.trigram - 1LL);
    if (quality == nullptr || trigram == nullptr) return std::nullopt;
    return "[" + std::string(*quality) + "] [" + std::string(*trigram) + "] Lv:" + item.level;
}

}  // namespace pq::model
