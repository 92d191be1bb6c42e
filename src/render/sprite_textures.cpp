/*
 * Uploads an image to the renderer the first time its name is asked for and serves later requests
 * from a map. A name the library lacks is stored too, as an entry without a texture, so a repeated
 * miss does not ask the library again.
 */
#include "render/sprite_textures.hpp"

namespace pq::render {

namespace {

// RGBA32 keeps alpha in byte 3 of each pixel; a surface in another format answers false unread.
// Rows are stepped by pitch because they may be padded.
bool fully_opaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w && opaque; ++x) opaque = row[x * 4 + 3] == 255;
    }
    SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

const SpriteTexture* SpriteTextures::get(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        SpriteTexture made;
        if (const Sprite* sprite = library_.get(name)) {
            made.texture.reset(SDL_CreateTextureFromSurface(renderer_, sprite->surface.get()));
            if (!made.texture) throw RenderError("cannot upload the image \"" + std::string(name) + "\"");
            SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
            made.width = sprite->surface->w;
            made.height = sprite->surface->h;
            made.slice_pixels = sprite->slice_pixels;
            made.slice_canvas = sprite->slice_canvas;
            made.opaque = fully_opaque(sprite->surface.get());
        }
        // A failed upload throws before this point, so nothing is stored. Map nodes do not move,
        // so pointers handed out earlier survive later insertions.
        it = textures_.emplace(std::string(name), std::move(made)).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

}  // namespace pq::render
