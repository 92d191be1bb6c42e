#pragma once

#include <map>
#include <string>
#include <string_view>

#include "render/sdl_handles.hpp"
#include "render/sprite_library.hpp"

namespace pq::render {

/// A named image uploaded to one renderer.
struct SpriteTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    int slice_pixels = 0;
    float slice_canvas = 0;
    bool opaque = false;  ///< no see-through pixel: drawn without blending when fully opaque
};

/// The textures of one renderer, made from the library's images on first use.
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, SpriteLibrary& library) : renderer_(renderer), library_(library) {}

    /// Null when the library has no such image.
    const SpriteTexture* get(std::string_view name);

private:
    SDL_Renderer* renderer_;
    SpriteLibrary& library_;
    std::map<std::string, SpriteTexture, std::less<>> textures_;  // empty texture: no image
};

}  // namespace pq::render
