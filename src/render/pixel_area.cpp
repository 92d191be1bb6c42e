/*
 * Rectangle arithmetic for clipping and merging areas of output pixels, in which x + w and y + h
 * are the first column and row outside a rectangle.
 */
#include "render/pixel_area.hpp"

#include <algorithm>
#include <cmath>

namespace pq::render {

SDL_Rect overlap(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a negative difference, cut to 0: x from 0 to 10 against 20
    // to 25 gives width 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SDL_Rect enclosing(const SDL_Rect& a, const SDL_Rect& b) {
    // An empty rectangle still has a position, which would stretch the result if it reached the
    // min and max below.
    if (is_empty(a)) return b;
    if (is_empty(b)) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

bool covers(const SDL_Rect& outer, const SDL_Rect& inner) {
    if (is_empty(inner)) return true;
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect truncated(const PixelRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

SDL_Rect touched_pixels(const PixelRect& r) {
    // Edges are rounded outwards before the size is taken: x 1.5 with width 2 ends at 3.5, giving
    // x 1 and width 3.
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace pq::render
