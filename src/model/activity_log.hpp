#pragma once

#include <cstddef>
#include <string>

namespace pq::model {

struct globe;

/// The activity log keeps the newest 15 lines.
inline constexpr std::size_t activity_log_lines = 15;

/// Appends a line to the activity log `rizhi`, dropping the oldest line when it then holds
/// more than it keeps, and redraws the log's rows while the log view shows the activity
/// (the newest line on top; the chat view draws itself when its tab is chosen).
void append_rizhi(globe& globe, std::string line);

}  // namespace pq::model
