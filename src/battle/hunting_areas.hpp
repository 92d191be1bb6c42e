#pragma once

#include <algorithm>

// The thirty hunting areas as the server's travel rule has them: area k holds monsters of
// levels 5k+1 to 5k+5 and may be entered from five levels below its lowest. The territory
// window marks them with it, and the player is told where to go as they outgrow an area.
namespace pq::battle::areas {

inline constexpr int count = 30;
inline constexpr int levels_per_area = 5;
inline constexpr int travel_slack = 5;  ///< the server lets a player in this far below an area

constexpr int lowest_level(int k) { return levels_per_area * k + 1; }
constexpr int highest_level(int k) { return levels_per_area * k + levels_per_area; }
/// The level from which the server accepts a move to area k.
constexpr int entry_level(int k) { return std::max(1, lowest_level(k) - travel_slack); }
/// The highest area whose monsters are all at most `level`: where a player of that level
/// wins without help, and so the one to suggest.
constexpr int fitting_area(int level) { return std::clamp((level - 1) / levels_per_area, 0, count - 1); }

}  // namespace pq::battle::areas
