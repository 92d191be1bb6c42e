#pragma once

#include <filesystem>

#include "app/settings.hpp"
#include "render/settings.hpp"

namespace pq::headless {

/// The front end's settings from the application's: the window size, the font and the
/// images of the assets folder. The window and the headless driver's pictures use the
/// same, so a screenshot looks like the window.
render::RenderSettings front_end_settings(const app::Settings& settings, const std::filesystem::path& assets);

}  // namespace pq::headless
