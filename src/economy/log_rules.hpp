#pragma once

#include <cstddef>
#include <string>

#include "model/globe.hpp"

// The two logs of the log panel and how they grow: a line is appended, then the oldest
// lines go until the log is back at its size. The chat log carries, per line, the shared
// equipment and the item listing a tap on it opens; the three lists grow and shrink
// together, so entry i of each belongs to the same line.
namespace pq::economy {

inline constexpr std::size_t activity_log_lines = 15;
inline constexpr std::size_t chat_log_lines = 14;
/// A chat line that shares nothing of that kind.
inline constexpr int nothing_shared = -1;

/// Appends a line to `rizhi`, keeping its 15 newest.
void add_activity_line(model::globe& globe, std::string line);

/// Appends a line to `liaotian` with its ids to `lt_id` and `jy_id`, keeping the 14 newest of each.
void add_chat_line(model::globe& globe, std::string line, int shared_equipment, int item_listing);

}  // namespace pq::economy
