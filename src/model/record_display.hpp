#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/records.hpp"

// What the screen shows for a record, derived from its numbers and the name tables. Each
// helper gives nothing when a number the text needs lies outside its table.
namespace pq::model {

/// At most this many stars are drawn for a hero, whatever grade the server reports.
inline constexpr int default_star_limit = 99;

/// The name prefix of the level tier followed by the kind, e.g. 裁决武器 at level 25.
std::optional<std::string> wuqi_display_name(const wuqi& piece);

/// The picture's image name: "zb/", the kind's stem and the tier min(level / 10 + 1, 10).
/// Nothing for a kind outside the table or a level below the first tier.
std::optional<std::string> wuqi_picture(const wuqi& piece);

/// "☆" repeated xingxing + 1 times (none below grade 0), capped at `limit` stars.
std::string juese_stars(const juese& hero, int limit = default_star_limit);

/// The hero's element, entry jid % 4 of the professions; nothing where that is negative.
std::optional<std::string_view> juese_element(const juese& hero);

/// The portrait's image name, "js" followed by the kind.
std::string juese_portrait(const juese& hero);

}  // namespace pq::model
