/*
 * Paints a list of items into one texture and returns a single item that draws it with the given
 * alpha. The texture is repainted only when the items or the output size change, so a fade that
 * alters just alpha reuses it.
 */
#include "render/fade_layer.hpp"

#include <algorithm>

#include "render/raster.hpp"

namespace pq::render {

bool FadeLayer::unchanged(const DrawList& items) const {
    // Sizes are compared first because this form of std::equal assumes the second range is long
    // enough.
    return texture_ && painted_.size() == items.size() &&
           std::equal(items.begin(), items.end(), painted_.begin(), draws_same);
}

DrawItem FadeLayer::compose(const DrawList& items, PixelSize output, std::uint8_t alpha, const void* source,
                            std::uint8_t part) {
    if (!texture_ || size_ != output) {
        texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, output.width,
                                         output.height));
        size_ = output;
        // A new texture holds none of the old picture, so the record of what was painted goes too.
        painted_.clear();
    }
    const SDL_Rect everything{0, 0, output.width, output.height};
    SDL_Rect bounds{0, 0, 0, 0};
    for (const DrawItem& item : items) bounds = is_empty(bounds) ? item.bounds() : enclosing(bounds, item.bounds());
    bounds = overlap(bounds, everything);
    // The empty clip makes this item touch no pixels.
    if (!texture_) return {nullptr, 0, everything, SDL_Rect{0, 0, 0, 0}, {}, SDL_BLENDMODE_BLEND, false, source, part};

    if (!unchanged(items)) {
        SDL_Texture* before = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, texture_.get());
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        paint(renderer_, items, everything);
        SDL_SetRenderTarget(renderer_, before);
        painted_ = items;
        // The texture pointer stays the same after a repaint; the new number is what makes
        // draws_same see a change.
        picture_ = new_picture_id();
        ++paints_;
    }
    return {texture_.get(), picture_, everything, bounds, {255, 255, 255, alpha}, SDL_BLENDMODE_BLEND, false, source,
            part};
}

}  // namespace pq::render
