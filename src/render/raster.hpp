#pragma once

#include "render/draw_list.hpp"

namespace pq::render {

/// Draws the items of `list` that touch `area`, each cut to it, onto the renderer's
/// current target; the pixels outside `area` are left as they are. Drawing starts at the
/// topmost opaque item that covers the whole area: nothing under it would show.
void paint(SDL_Renderer* renderer, const DrawList& list, const SDL_Rect& area);

}  // namespace pq::render
