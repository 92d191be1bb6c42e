/*
 * Makes zero-filled RGBA surfaces owned through SurfacePtr, and turns a failed allocation into a
 * RenderError that names the requested size.
 */
#include "render/sdl_handles.hpp"

namespace pq::render {

SurfacePtr make_rgba_surface(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw RenderError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

}  // namespace pq::render
