#pragma once

namespace pq::ui::effects {

/// The effects are tuned in world units, the measure of the game's world space; our scene
/// measures everything in canvas units (the 1080 x 1920 portrait canvas). One world unit
/// spans this many canvas units, so an amplitude of 0.1 per second is a visible tremble.
inline constexpr float canvas_units_per_world_unit = 100.0f;

}  // namespace pq::ui::effects
