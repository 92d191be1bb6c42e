#include "render/sprite_textures.hpp"

namespace pq::render {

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
        }
        it = textures_.emplace(std::string(name), std::move(made)).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

}  // namespace pq::render
