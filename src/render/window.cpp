/*
 * Opens the window with its renderer and painter, and maps between window coordinates, output
 * pixels and canvas units. A draw records the tree as a draw list, hands it to the retained canvas
 * to find what changed, repaints those parts into a texture and copies that texture to the window.
 * Nothing is presented when the picture is unchanged and no one asked for it to be shown again.
 * Sizes are read from SDL on each use, so a resize is picked up by the next draw.
 */
#include "render/window.hpp"

#include <algorithm>
#include <string>

#include "render/front_end.hpp"

namespace pq::render {

namespace {

// Falls through to the software renderer when an accelerated one cannot be created, so the result
// is null only if that fails as well.
RendererPtr make_window_renderer(SDL_Window* window, const RunLoopSettings& run_loop) {
    if (run_loop.renderer == WindowRenderer::accelerated) {
        const Uint32 vsync_flag = run_loop.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync_flag));
        if (renderer) return renderer;
    }
    // The window's own pixels in memory, sent to the display as they are: no graphics
    // driver to load, which an accelerated renderer would otherwise do for the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

/// The remembered place when the window would still be on a display there (a display may
/// have gone since); else centred.
SDL_Point opening_place(const RenderSettings& s) {
    // SDL defines this constant as unsigned while SDL_Point holds ints, hence the casts.
    const SDL_Point centred{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    if (!s.window_position) return centred;
    // Enough of the window to grab its title bar must lie on a display.
    const SDL_Rect grip{s.window_position->x, s.window_position->y, std::min(s.window.width, 100), 40};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        SDL_Rect shared{};
        // The overlap must equal the whole grip. On a display 1920 wide, a window at x 1850 shares
        // only 70 of its 100 grip pixels and is centred, as is one whose grip straddles two
        // displays.
        if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 && SDL_IntersectRect(&grip, &bounds, &shared) == SDL_TRUE &&
            shared.w == grip.w && shared.h == grip.h)
            return {s.window_position->x, s.window_position->y};
    }
    return centred;
}

}  // namespace

Window::Window(Resources& resources) : canvas_(resources.settings().frame) {
    const RenderSettings& s = resources.settings();
    // Balanced by SDL_QuitSubSystem on every way out.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(std::string("cannot open the display: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    base_ = s.window_base;
    const SDL_Point place = opening_place(s);
    window_.reset(SDL_CreateWindow(s.window_title.c_str(), place.x, place.y, s.window.width, s.window.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    // The destructor does not run when a constructor throws, so the video subsystem is closed here
    // by hand.
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("cannot open the window");
    }
    renderer_ = make_window_renderer(window_.get(), s.run_loop);
    if (!renderer_) {
        // The window has to go before the subsystem closes; left to member destruction, it would
        // be destroyed after it.
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("cannot draw into the window");
    }
    SDL_StopTextInput();  // on while a field has the focus only
    painter_ = std::make_unique<Painter>(renderer_.get(), resources.fonts(), resources.sprites(), s);
}

// Tears down in reverse order of dependence: the texture and the painter use the renderer, the
// renderer draws into the window, and all of them need the video subsystem.
Window::~Window() {
    canvas_texture_.reset();
    painter_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowPlacement Window::placement() const {
    WindowPlacement placement;
    SDL_GetWindowSize(window_.get(), &placement.size.width, &placement.size.height);
    PixelPoint position;
    SDL_GetWindowPosition(window_.get(), &position.x, &position.y);
    placement.position = position;
    return placement;
}

void Window::scale_to(float factor) {
    int width = static_cast<int>(static_cast<float>(base_.width) * factor + 0.5f);
    int height = static_cast<int>(static_cast<float>(base_.height) * factor + 0.5f);
    // A scale taller than the display would put the window's bottom out of reach: the
    // largest that fits, with the shape kept.
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.h > 0 && height > bounds.h) {
        // Width is scaled before height is overwritten, as it needs the old value: 810 by 1440 on
        // a display with 1040 usable rows becomes 585 by 1040.
        width = width * bounds.h / height;
        height = bounds.h;
    }
    SDL_SetWindowSize(window_.get(), width, height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    // Moves the window up when its bottom would hang below the usable area: with 1040 rows from 0,
    // a window 960 high at y 200 goes to 80. The maximum keeps its top from rising above that
    // area.
    if (display >= 0 && bounds.h > 0 && y + height > bounds.y + bounds.h)
        SDL_SetWindowPosition(window_.get(), x, std::max(bounds.y, bounds.y + bounds.h - height));
}

Viewport Window::viewport() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return Viewport::fit(w, h);
}

engine::Vec2 Window::to_canvas(int window_x, int window_y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Viewport v = viewport();
    // Output pixels per window unit, above 1 on a high-DPI display. With a window 400 wide and an
    // output of 800, x 10 maps to 10.5 * 2 = 21; the half aims at the middle of the unit.
    const float kx = static_cast<float>(v.output_width()) / static_cast<float>(std::max(1, ww));
    const float ky = static_cast<float>(v.output_height()) / static_cast<float>(std::max(1, wh));
    return v.to_canvas((static_cast<float>(window_x) + 0.5f) * kx, (static_cast<float>(window_y) + 0.5f) * ky);
}

// Works opposite to to_canvas(), from output pixels back to window units, with fractions cut off:
// at a ratio of 0.5, x 301 becomes 150.
SDL_Rect Window::to_window(const PixelRect& rect) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Viewport v = viewport();
    const float kx = static_cast<float>(std::max(1, ww)) / static_cast<float>(v.output_width());
    const float ky = static_cast<float>(std::max(1, wh)) / static_cast<float>(v.output_height());
    return {static_cast<int>(rect.x * kx), static_cast<int>(rect.y * ky), static_cast<int>(rect.w * kx),
            static_cast<int>(rect.h * ky)};
}

void Window::fit_canvas(PixelSize output) {
    if (canvas_texture_ && canvas_size_ == output) return;
    // The same pixel format as the off-screen pictures, so the window shows what they show.
    canvas_texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            output.width, output.height));
    if (!canvas_texture_) throw RenderError("cannot make the window's canvas");
    // Copying then replaces the window's pixels outright, whatever alpha the canvas holds.
    SDL_SetTextureBlendMode(canvas_texture_.get(), SDL_BLENDMODE_NONE);
    canvas_size_ = output;
    // A new texture starts with undefined pixels, so the whole picture must be painted again.
    canvas_.invalidate();
}

bool Window::draw(engine::Node* root, engine::Node* overlay, const FrameState& state) {
    const Viewport v = viewport();
    const PixelSize output{v.output_width(), v.output_height()};
    DrawList frame = painter_->record(root, overlay, v, state);
    // Must come before take(): a new texture invalidates the canvas, and take() has to see that to
    // report the area to repaint.
    fit_canvas(output);
    const bool changed = !canvas_.take(std::move(frame), output).empty();
    if (changed) {
        SDL_SetRenderTarget(renderer_.get(), canvas_texture_.get());
        canvas_.paint(renderer_.get());
        // Back to the window as target; otherwise the copy below would go into the canvas texture
        // itself.
        SDL_SetRenderTarget(renderer_.get(), nullptr);
    }
    if (!changed && !show_again_) return false;
    show_again_ = false;
    // The whole canvas is copied even after a small change, because SDL does not keep the back
    // buffer's contents after a present.
    SDL_RenderCopy(renderer_.get(), canvas_texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
    return true;
}

}  // namespace pq::render
