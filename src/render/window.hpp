#pragma once

#include "engine/geometry.hpp"
#include "render/painter.hpp"
#include "render/resources.hpp"
#include "render/sdl_handles.hpp"

namespace pq::render {

/// The game's resizable portrait window and its renderer.
class Window {
public:
    explicit Window(Resources& resources);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Whether presenting waits for the display (otherwise the run loop paces itself).
    bool vsync() const { return vsync_; }

    /// The canvas placement for the renderer's current output size.
    Viewport viewport() const;
    /// A point in window coordinates (mouse events) on the canvas; handles high-DPI outputs.
    engine::Vec2 to_canvas(int window_x, int window_y) const;
    /// An output pixel rectangle in window coordinates (for the input method's window).
    SDL_Rect to_window(const PixelRect& rect) const;

    /// Draws the tree (an empty canvas without one), then `overlay` over it, and shows it.
    void draw(engine::Node* root, engine::Node* overlay, const FrameState& state);

    Painter& painter() { return *painter_; }

private:
    WindowPtr window_;
    RendererPtr renderer_;
    bool vsync_ = false;
    std::unique_ptr<Painter> painter_;
};

}  // namespace pq::render
