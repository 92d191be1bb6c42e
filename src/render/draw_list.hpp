#pragma once

#include <cstdint>
#include <vector>

#include <SDL_render.h>

#include "render/pixel_area.hpp"

namespace pq::render {

/// One step of a frame, resolved down to what the renderer is asked to do: a texture
/// copied at its own size, or a filled rectangle. Both give the same pixels whatever
/// rectangle they are cut to, so any part of a frame can be redrawn on its own.
///
/// Two items that compare equal draw the same pixels; that is how a frame finds what
/// changed since the last one, whoever changed the tree and however.
struct DrawItem {
    SDL_Texture* texture = nullptr;  ///< null: `dest` filled with `color`
    std::uint64_t picture = 0;       ///< which picture `texture` holds (a freed texture's memory is reused)
    SDL_Rect dest{};                 ///< where the texture lands at its own size, or the filled rectangle
    SDL_Rect clip{};                 ///< the output pixels it may touch
    SDL_Color color{};               ///< the fill colour, or the texture's colour and alpha modulation
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool opaque = false;             ///< nothing under it shows through inside its bounds
    const void* source = nullptr;    ///< what it was drawn for, to pair it with last frame's (never followed)
    std::uint8_t part = 0;           ///< which of its source's steps it is

    /// The pixels it touches.
    SDL_Rect bounds() const { return overlap(dest, clip); }
};

/// Whether two items put the same pixels on the output (their sources may differ).
bool draws_same(const DrawItem& a, const DrawItem& b);

/// A frame: its items in drawing order, the first at the back.
using DrawList = std::vector<DrawItem>;

/// A number no picture was given before, so an item never mistakes a new picture in a
/// reused texture for the old one.
std::uint64_t new_picture_id();

}  // namespace pq::render
