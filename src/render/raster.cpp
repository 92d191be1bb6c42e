#include "render/raster.hpp"

#include <cstddef>

namespace pq::render {

namespace {

std::size_t first_visible(const DrawList& list, const SDL_Rect& area) {
    for (std::size_t i = list.size(); i > 0; --i) {
        const DrawItem& item = list[i - 1];
        if (item.opaque && covers(item.bounds(), area)) return i - 1;
    }
    return 0;
}

void fill(SDL_Renderer* renderer, const DrawItem& item, const SDL_Rect& part) {
    SDL_SetRenderDrawBlendMode(renderer, item.blend);
    SDL_SetRenderDrawColor(renderer, item.color.r, item.color.g, item.color.b, item.color.a);
    SDL_RenderFillRect(renderer, &part);
}

// A copy at the texture's own size: the part of the texture under `part`, and nothing
// else, lands there, so the pixels are those of the whole copy.
void copy_part(SDL_Renderer* renderer, const DrawItem& item, const SDL_Rect& part) {
    SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(item.texture, item.color.a);
    SDL_SetTextureBlendMode(item.texture, item.blend);
    const SDL_Rect from{part.x - item.dest.x, part.y - item.dest.y, part.w, part.h};
    SDL_RenderCopy(renderer, item.texture, &from, &part);
}

}  // namespace

void paint(SDL_Renderer* renderer, const DrawList& list, const SDL_Rect& area) {
    SDL_RenderSetClipRect(renderer, nullptr);
    for (std::size_t i = first_visible(list, area); i < list.size(); ++i) {
        const DrawItem& item = list[i];
        const SDL_Rect part = overlap(item.bounds(), area);
        if (is_empty(part)) continue;
        if (item.texture != nullptr)
            copy_part(renderer, item, part);
        else
            fill(renderer, item, part);
    }
}

}  // namespace pq::render
