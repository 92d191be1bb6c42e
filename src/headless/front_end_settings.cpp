/*
 * Fills the render settings from the application's window size and font and the assets' `images`
 * folder; everything else keeps its default.
 */
#include "headless/front_end_settings.hpp"

namespace pq::headless {

render::RenderSettings front_end_settings(const app::Settings& settings, const std::filesystem::path& assets) {
    render::RenderSettings render;
    render.window = {settings.front_end.window_width, settings.front_end.window_height};
    render.font.path = settings.front_end.font;
    render.images.folder = assets / "images";
    return render;
}

}  // namespace pq::headless
