#pragma once

#include <SDL_rect.h>

#include "render/viewport.hpp"

namespace pq::render {

// Rectangles of whole output pixels: what a frame draws and what it redraws. An empty
// rectangle has no width or no height.

inline bool is_empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

inline long long area(const SDL_Rect& r) { return is_empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

/// The pixels both cover; empty when they do not meet.
SDL_Rect overlap(const SDL_Rect& a, const SDL_Rect& b);

/// The smallest rectangle holding both; an empty one adds nothing.
SDL_Rect enclosing(const SDL_Rect& a, const SDL_Rect& b);

/// Whether every pixel of `inner` is in `outer` (an empty `inner` always is).
bool covers(const SDL_Rect& outer, const SDL_Rect& inner);

/// A rectangle placed as SDL's renderers place one given in fractions: each of x, y, width
/// and height cut to its whole part.
SDL_Rect truncated(const PixelRect& r);

/// The whole pixels a fractional rectangle touches (a clip: nothing inside it is lost).
SDL_Rect touched_pixels(const PixelRect& r);

}  // namespace pq::render
