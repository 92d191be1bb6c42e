#pragma once

#include <array>
#include <string_view>

namespace pq::engine {

/// The UI scale a player picks for a large screen: the window's size over its base size.
/// Kept in the preferences as a percentage, so the choice is exact and a hand-edited file
/// cannot ask for a scale the game does not offer.
struct UiScale {
    static constexpr std::string_view preference_key = "ui_scale";
    static constexpr std::array<int, 4> percents{100, 125, 150, 200};

    /// `percent` when it is one of the choices, else 100.
    static int valid(int percent);
    /// The choice after `percent`, back to the first after the last.
    static int next(int percent);
    static float factor(int percent) { return static_cast<float>(valid(percent)) / 100.0f; }
    /// "1×", "1.25×", "1.5×", "2×".
    static std::string_view caption(int percent);
};

}  // namespace pq::engine
