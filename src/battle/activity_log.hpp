#pragma once

#include <cstddef>
#include <string>

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// The activity log keeps the 15 newest lines.
inline constexpr std::size_t activity_log_lines = 15;

/// Appends a line to the activity log, drops the oldest beyond 15 and redraws the log
/// panel (through the controller's `rizhi_dis`, when the log feature has set it).
void write_activity_log(app::denglu& controller, std::string line);

/// Empties the activity log and redraws the panel, as entering a room does.
void clear_activity_log(app::denglu& controller);

}  // namespace pq::battle
