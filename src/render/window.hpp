#pragma once

#include "engine/geometry.hpp"
#include "render/painter.hpp"
#include "render/resources.hpp"
#include "render/retained_canvas.hpp"
#include "render/sdl_handles.hpp"

namespace pq::render {

/// The game's resizable portrait window and its renderer.
///
/// Frames are drawn into a canvas texture that keeps its pixels, redrawn only where they
/// changed, and the window is shown again only when something did.
class Window {
public:
    explicit Window(Resources& resources);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The canvas placement for the renderer's current output size.
    Viewport viewport() const;
    /// A point in window coordinates (mouse events) on the canvas; handles high-DPI outputs.
    engine::Vec2 to_canvas(int window_x, int window_y) const;
    /// An output pixel rectangle in window coordinates (for the input method's window).
    SDL_Rect to_window(const PixelRect& rect) const;

    /// Brings the canvas to show the tree (an empty canvas without one) with `overlay` over
    /// it, and shows it when anything changed or the window asked to be shown again.
    /// Returns whether it showed a frame.
    bool draw(engine::Node* root, engine::Node* overlay, const FrameState& state);

    /// The window system lost what the window showed (it was covered, say): show it on the next draw.
    void show_again() { show_again_ = true; }
    /// The renderer lost its textures' pixels: redraw everything on the next draw.
    void redraw_all() { canvas_.invalidate(); }

    Painter& painter() { return *painter_; }

    /// Where the window is now and how large, to open it there next time.
    WindowPlacement placement() const;
    /// Sizes the window to `factor` times the base size, kept on its display.
    void scale_to(float factor);

private:
    void fit_canvas(PixelSize output);

    PixelSize base_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<Painter> painter_;
    TexturePtr canvas_texture_;
    PixelSize canvas_size_;
    RetainedCanvas canvas_;
    bool show_again_ = true;
};

}  // namespace pq::render
