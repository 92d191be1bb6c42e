/*
 * Draws node trees into a surface in memory and saves surfaces as PNG files. A frame is recorded
 * as a list, the canvas compares it with what it last took, and painting and presenting are
 * skipped when nothing changed.
 */
#include "render/offscreen.hpp"

#include <SDL_image.h>

#include <system_error>

namespace pq::render {

namespace {

SurfacePtr make_target(PixelSize size) {
    if (size.width <= 0 || size.height <= 0)
        throw std::invalid_argument("an off-screen picture needs a positive size");
    return make_rgba_surface(size.width, size.height);
}

RendererPtr make_surface_renderer(SDL_Surface* surface) {
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface));
    if (!renderer) throw RenderError("cannot draw off-screen");
    return renderer;
}

}  // namespace

// The initialisers depend on declaration order: the renderer draws into the surface and the
// painter uses the renderer, so reordering the fields would pass on handles not yet made.
OffscreenTarget::OffscreenTarget(Resources& resources, PixelSize size)
    : size_(size), surface_(make_target(size)), renderer_(make_surface_renderer(surface_.get())),
      painter_(renderer_.get(), resources.fonts(), resources.sprites(), resources.settings()),
      canvas_(resources.settings().frame) {}

const Damage& OffscreenTarget::draw(engine::Node& root, const FrameState& state) {
    DrawList frame = painter_.record(&root, nullptr, Viewport::fit(size_.width, size_.height), state);
    const Damage& changed = canvas_.take(std::move(frame), size_);
    if (!changed.empty()) {
        canvas_.paint(renderer_.get());
        SDL_RenderPresent(renderer_.get());
    }
    return changed;
}

const Damage& OffscreenTarget::redraw(engine::Node& root, const FrameState& state) {
    canvas_.invalidate();
    return draw(root, state);
}

void write_png(SDL_Surface* surface, const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // Appends rather than replacing the extension, so a.png is written as a.png.tmp beside its
    // target, and the rename stays within one directory.
    temporary += ".tmp";
    if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw RenderError("cannot write " + path.string());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("cannot write " + path.string() + ": " + ec.message());
    }
}

}  // namespace pq::render
