/*
 * Opens the SDL window, its renderer and the painter, and converts between window coordinates and
 * the canvas. Window coordinates and renderer pixels can differ in size on a high-DPI display, so
 * both conversions first work out their ratio. The viewport is computed afresh on each call rather
 * than stored, so a resize needs no handling here. The constructor acquires subsystem, window,
 * renderer and painter in that order, and the destructor releases them in reverse.
 */
#include "render/window.hpp"

#include <string>

#include "render/front_end.hpp"

namespace pq::render {

Window::Window(Resources& resources) {
    const RenderSettings& s = resources.settings();
    // Balanced by SDL_QuitSubSystem on every way out.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(std::string("cannot open the display: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    window_.reset(SDL_CreateWindow(s.window_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   s.window.width, s.window.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        // The destructor doesn't run for an object whose constructor throws, so the subsystem has
        // to be released by hand here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("cannot open the window");
    }
    const Uint32 vsync_flag = s.run_loop.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync_flag));
    // The software fallback doesn't ask for vsync, which is why vsync_ is read back from the
    // renderer below and not taken from the settings.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        // Left to member cleanup, the window would be destroyed only after the video subsystem had
        // quit.
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("cannot draw into the window");
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_StopTextInput();  // on while a field has the focus only
    painter_ = std::make_unique<Painter>(renderer_.get(), resources.fonts(), resources.sprites(), s);
}

// Explicit resets are needed because members are destroyed after this body, which would be after
// SDL_QuitSubSystem. The painter goes first since it was given the renderer.
Window::~Window() {
    painter_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Viewport Window::viewport() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return Viewport::fit(w, h);
}

// Adding 0.5 aims at the middle of the window unit: with a 400 wide window on an 800 pixel output,
// kx is 2 and window_x 10 becomes pixel 21, the middle of the span 20 to 22.
engine::Vec2 Window::to_canvas(int window_x, int window_y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Viewport v = viewport();
    const float kx = static_cast<float>(v.output_width()) / static_cast<float>(std::max(1, ww));
    const float ky = static_cast<float>(v.output_height()) / static_cast<float>(std::max(1, wh));
    return v.to_canvas((static_cast<float>(window_x) + 0.5f) * kx, (static_cast<float>(window_y) + 0.5f) * ky);
}

// The ratios are the inverse of those in to_canvas(). fit() keeps the output size at 1 or more, so
// the divisors can't be zero; the casts drop fractions, so 10.5 becomes 10.
SDL_Rect Window::to_window(const PixelRect& rect) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Viewport v = viewport();
    const float kx = static_cast<float>(std::max(1, ww)) / static_cast<float>(v.output_width());
    const float ky = static_cast<float>(std::max(1, wh)) / static_cast<float>(v.output_height());
    return {static_cast<int>(rect.x * kx), static_cast<int>(rect.y * ky), static_cast<int>(rect.w * kx),
            static_cast<int>(rect.h * ky)};
}

void Window::draw(engine::Node* root, engine::Node* overlay, const FrameState& state) {
    const Viewport v = viewport();
    if (root != nullptr) {
        painter_->draw(*root, v, state);
    } else {
        engine::Node empty;
        painter_->draw(empty, v, state);
    }
    if (overlay != nullptr) painter_->draw_over(*overlay, v, state);
    SDL_RenderPresent(renderer_.get());
}

}  // namespace pq::render
