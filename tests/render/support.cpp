/*
 * Builds what the render tests share: settings that point at the shipped images, nodes for small
 * scene trees, and pixel reads for checking what was drawn. A constant's initialiser selects SDL's
 * dummy drivers, which has to happen before SDL starts video or audio. count_near locks the
 * surface once and reads through pixel, which takes no lock itself.
 */
#include "support.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/scene.hpp"

namespace pq::render::test {

namespace {

// Before any test touches SDL: no display, no sound card.
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

}  // namespace

RenderSettings settings() {
    // Has no effect at run time; it only marks the constant as used.
    static_cast<void>(headless);
    RenderSettings s;
    s.images.folder = std::string(PQ_ASSET_DIR) + "/images";
    return s;
}

std::unique_ptr<engine::Node> node(std::string name, engine::Vec2 position, engine::Vec2 size) {
    auto n = std::make_unique<engine::Node>(std::move(name));
    n->position = position;
    n->size = size;
    return n;
}

std::unique_ptr<engine::Node> canvas_root() {
    return node("canvas", {0, 0}, {engine::Scene::canvas_width, engine::Scene::canvas_height});
}

Rgba pixel(SDL_Surface* surface, int x, int y) {
    Uint32 value = 0;
    // Rows lie `pitch` bytes apart, which can be more than the width times the pixel size.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Rgba out{};
    SDL_GetRGBA(value, surface->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

int count_near(SDL_Surface* surface, SDL_Rect area, Rgba c, int tolerance) {
    int count = 0;
    SDL_LockSurface(surface);
    // Clips the area to the surface, so it may hang over an edge: x = -5 with w = 10 scans columns
    // 0 to 4.
    for (int y = std::max(0, area.y); y < std::min(surface->h, area.y + area.h); ++y) {
        for (int x = std::max(0, area.x); x < std::min(surface->w, area.x + area.w); ++x) {
            const Rgba p = pixel(surface, x, y);
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
                ++count;
        }
    }
    SDL_UnlockSurface(surface);
    return count;
}

}  // namespace pq::render::test
