#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/sdl_handles.hpp"
#include "render/settings.hpp"
#include "render/sprite_library.hpp"

namespace pq::render {

/// A named image scaled to the exact pixel size it is drawn at, in its tint.
struct SizedSprite {
    SDL_Texture* texture = nullptr;
    std::uint64_t picture = 0;  ///< see DrawItem::picture
    bool opaque = false;        ///< no see-through pixel: drawn without blending when fully opaque
};

/// The images of one renderer at the sizes frames draw them, made on first use and dropped
/// once no frame has drawn them for a while (looked for every tenth of that while).
///
/// Scaling once, to the size on screen, makes every draw a copy at the texture's own size,
/// which is both the cheapest copy and one that gives the same pixels when only part of it
/// is redrawn. The tint is multiplied in once too, as the renderer would at every copy: a
/// copy with a colour or alpha modulation takes SDL's slow path, several times slower than
/// a plain blend. A nine-sliced image keeps its border at its drawn size and stretches
/// only its middle.
class SizedSprites {
public:
    SizedSprites(SDL_Renderer* renderer, SpriteLibrary& library, const FrameSettings& settings);

    /// `name` at `width` x `height` output pixels, tinted (colour and alpha multiplied) by
    /// `tint`, a nine-sliced border at `pixels_per_unit` output pixels a canvas unit. Null
    /// when the library has no such image, or the size is empty or larger than a texture may
    /// be. Valid until the next call.
    const SizedSprite* get(std::string_view name, int width, int height, float pixels_per_unit, SDL_Color tint);

    /// Ends a frame: drops the sizes that have not been drawn for a while.
    void end_frame();

    /// Textures held, for tests and figures.
    std::size_t size() const;

private:
    struct Sized {
        int width;
        int height;
        int border;
        SDL_Color tint;
        TexturePtr texture;
        SizedSprite sprite;
        std::int64_t last_used;
    };
    struct Source {
        const Sprite* sprite = nullptr;  // null: the library has no such image
        std::vector<Sized> sizes;
    };

    Sized make(const Sprite& sprite, int width, int height, int border, SDL_Color tint);

    SDL_Renderer* renderer_;
    SpriteLibrary& library_;
    int keep_frames_;
    int max_side_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, Source, NameHash, std::equal_to<>> sources_;
    std::int64_t frame_ = 0;
};

}  // namespace pq::render
