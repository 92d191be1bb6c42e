/*
 * Derives display texts and image names from a record's numbers, reading nothing but the record
 * and constant tables. Numbers used as a table index are checked through the lookup, and a miss
 * becomes an empty optional.
 */
#include "model/record_display.hpp"

#include <algorithm>

#include "model/controller_tables.hpp"
#include "model/name_tables.hpp"
#include "model/table_entry.hpp"
#include "net/wire.hpp"

namespace pq::model {
namespace {

constexpr std::string_view picture_folder = "zb/";
constexpr std::string_view portrait_prefix = "js";
constexpr std::string_view star = "☆";
constexpr int levels_per_tier = 10;
constexpr int last_picture_tier = 10;

}  // namespace

std::optional<std::string> wuqi_display_name(const wuqi& piece) {
    // The prefix tier counts from 0 and is not capped: level 279 uses the last entry, 27, while
    // level 280 yields no name.
    const auto* prefix = table_entry(tables::wuqi_name1_sz, piece.level / levels_per_tier);
    const auto* kind = table_entry(tables::wuqi_name_sz, piece.wid);
    if (prefix == nullptr || kind == nullptr) return std::nullopt;
    return std::string(*prefix).append(*kind);
}

std::optional<std::string> wuqi_picture(const wuqi& piece) {
    const auto* stem = table_entry(tables::wuqi_pic_sz, piece.wid);
    // Picture tiers count from 1 and stop at 10, so level 25 gives 3 and every level from 90 up
    // gives 10. Division truncates toward zero, so levels -9 to -1 still land in tier 1.
    const int tier = std::min(piece.level / levels_per_tier + 1, last_picture_tier);
    if (stem == nullptr || tier < 1) return std::nullopt;
    return std::string(picture_folder).append(*stem).append(net::render_int(tier));
}

// A negative limit is raised to 0 because clamp needs its lower bound not to exceed the upper.
std::string juese_stars(const juese& hero, int limit) {
    // Widened so the top grade cannot overflow when one is added.
    const long long count = std::clamp(static_cast<long long>(hero.xingxing) + 1, 0LL,
                                       static_cast<long long>(std::max(limit, 0)));
    std::string stars;
    stars.reserve(static_cast<std::size_t>(count) * star.size());
    for (long long i = 0; i < count; ++i) stars.append(star);
    return stars;
}

std::optional<std::string_view> juese_element(const juese& hero) {
    // The remainder keeps the sign of jid: 5 gives entry 1, -1 gives no element, yet -4 gives
    // entry 0.
    const auto* element = table_entry(zhiye_str, hero.jid % static_cast<int>(zhiye_str.size()));
    if (element == nullptr) return std::nullopt;
    return *element;
}

std::string juese_portrait(const juese& hero) {
    return std::string(portrait_prefix).append(net::render_int(hero.jid));
}

}  // namespace pq::model
