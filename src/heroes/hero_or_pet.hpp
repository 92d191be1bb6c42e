#pragma once

namespace pq::heroes {

/// Which of the two the heroes panels show, as their fields keep it (`int_shuxing` for
/// the attribute sheet, `wq_style` for the equipment list).
inline constexpr int hero_side = 0;
inline constexpr int pet_side = 1;

}  // namespace pq::heroes
