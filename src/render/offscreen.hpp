#pragma once

#include "render/painter.hpp"
#include "render/resources.hpp"
#include "render/retained_canvas.hpp"
#include "render/sdl_handles.hpp"

namespace pq::render {

/// A software renderer drawing into a surface in memory: the same drawing as the window,
/// with no display at all. The surface keeps its pixels, so a frame redraws only what
/// changed since the last.
class OffscreenTarget {
public:
    OffscreenTarget(Resources& resources, PixelSize size);

    /// Brings the surface to show `root`; returns what was redrawn.
    const Damage& draw(engine::Node& root, const FrameState& state = {});
    /// Draws `root` over the whole surface, as if nothing had been drawn before.
    const Damage& redraw(engine::Node& root, const FrameState& state = {});

    SDL_Surface* surface() { return surface_.get(); }
    /// What the surface shows, item by item.
    const DrawList& shown() const { return canvas_.shown(); }
    PixelSize size() const { return size_; }
    Painter& painter() { return painter_; }

private:
    PixelSize size_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    Painter painter_;
    RetainedCanvas canvas_;
};

/// Writes `surface` as a PNG, through a temporary file renamed into place so a reader
/// never sees half a picture. Throws RenderError when the image cannot be encoded, and
/// std::runtime_error when the file cannot be put in place.
void write_png(SDL_Surface* surface, const std::filesystem::path& path);

}  // namespace pq::render
