#pragma once

#include <string_view>

#include "engine/preferences.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// The window's size and place, kept in the preferences from one run to the next, and
/// the UI scale that sizes it when nothing was kept. Values a hand-edited or damaged file
/// holds that no window could have are ignored.
struct WindowMemory {
    static constexpr std::string_view width_key = "window_width";
    static constexpr std::string_view height_key = "window_height";
    static constexpr std::string_view x_key = "window_x";
    static constexpr std::string_view y_key = "window_y";
    static constexpr int smallest_side = 200;
    static constexpr int largest_side = 16384;

    /// `settings` with the window as it was left; without a kept size, the base size at
    /// the remembered UI scale.
    static RenderSettings restored(RenderSettings settings, const engine::Preferences& preferences);
    /// Keeps `placement` (the caller saves the preferences).
    static void remember(const WindowPlacement& placement, engine::Preferences& preferences);
};

}  // namespace pq::render
