/*
 * Scales images to the exact size they are drawn at, multiplies in the tint and keeps the finished
 * textures. `get` finds the named source, then a kept texture of the same width, height, border
 * and tint. On a miss `make` does the pixel work on a surface in memory and uploads the result.
 * `end_frame` moves on the frame counter that `get` stamps on what it returns, and textures with
 * too old a stamp are dropped, so it has to run once a frame for ageing to work.
 */
#include "render/sized_sprites.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/draw_list.hpp"

namespace pq::render {

namespace {

// Looks at byte 3 of each four-byte pixel, which is alpha in RGBA32, and stops at the first one
// below 255.
bool fully_opaque(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w && opaque; ++x) opaque = row[x * 4 + 3] == 255;
    }
    SDL_UnlockSurface(s);
    return opaque;
}

/// Pixels of `from` in `src` onto `to` in `dst`, both RGBA32: copied when the sizes agree,
/// else stretched with linear filtering, as the renderer stretches a texture.
void put(SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, SDL_Rect to) {
    // A slice can have no width or height, as when the inset is 0 or two borders meet in the
    // middle.
    if (is_empty(from) || is_empty(to)) return;
    if (from.w != to.w || from.h != to.h) {
        SDL_SoftStretchLinear(src, &from, dst, &to);
        return;
    }
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = 0; y < from.h; ++y) {
        // `pitch` counts bytes and may include padding, so rows are stepped by it and not by width
        // * 4.
        const auto* in = static_cast<const Uint8*>(src->pixels) + static_cast<std::ptrdiff_t>(from.y + y) * src->pitch;
        auto* out = static_cast<Uint8*>(dst->pixels) + static_cast<std::ptrdiff_t>(to.y + y) * dst->pitch;
        std::memcpy(out + to.x * 4, in + from.x * 4, static_cast<std::size_t>(from.w) * 4);
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
}

/// Nine slices: corners at `border` pixels, edges stretched one way, the middle both.
void put_sliced(SDL_Surface* src, int slice, SDL_Surface* dst, int border) {
    // Cut lines for the three columns. A 64 pixel wide image with slice 20 is cut at 0, 20, 44,
    // 64; drawn 200 wide with border 30 it lands on 0, 30, 170, 200, so the middle 24 columns
    // stretch over 140.
    const int src_x[] = {0, slice, src->w - slice, src->w};
    const int src_y[] = {0, slice, src->h - slice, src->h};
    const int dst_x[] = {0, border, dst->w - border, dst->w};
    const int dst_y[] = {0, border, dst->h - border, dst->h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            put(src, {src_x[col], src_y[row], src_x[col + 1] - src_x[col], src_y[row + 1] - src_y[row]}, dst,
                {dst_x[col], dst_y[row], dst_x[col + 1] - dst_x[col], dst_y[row + 1] - dst_y[row]});
}

/// Multiplies every pixel by `tint`, channel by channel, as SDL modulates a copy.
void apply_tint(SDL_Surface* s, SDL_Color tint) {
    // A white, solid tint would leave every byte as it is.
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) return;
    const Uint8 factor[] = {tint.r, tint.g, tint.b, tint.a};  // RGBA32 keeps its bytes in this order
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        // `x` counts bytes here, so x % 4 picks the channel. A byte of 200 under a factor of 128
        // becomes 200 * 128 / 255 = 100.
        for (int x = 0; x < s->w * 4; ++x) row[x] = static_cast<Uint8>(row[x] * factor[x % 4] / 255);
    }
    SDL_UnlockSurface(s);
}

// SDL_Color is a plain C struct and has no == of its own.
bool same_sprite_colour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

SizedSprites::SizedSprites(SDL_Renderer* renderer, SpriteLibrary& library, const FrameSettings& settings)
    : renderer_(renderer), library_(library), keep_frames_(std::max(1, settings.sprite_keep_frames)),
      max_side_(std::max(1, settings.max_sprite_side)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // One limit serves both axes, so the smaller one wins. A reported 0 gives no limit and
        // leaves the setting in force.
        if (info.max_texture_width > 0) max_side_ = std::min(max_side_, info.max_texture_width);
        if (info.max_texture_height > 0) max_side_ = std::min(max_side_, info.max_texture_height);
    }
}

const SizedSprite* SizedSprites::get(std::string_view name, int width, int height, float pixels_per_unit,
                                     SDL_Color tint) {
    if (width <= 0 || height <= 0 || width > max_side_ || height > max_side_) return nullptr;
    auto it = sources_.find(name);
    // A null answer is kept too, so an unknown name is asked of the library only once.
    if (it == sources_.end()) it = sources_.emplace(std::string(name), Source{library_.get(name), {}}).first;
    Source& source = it->second;
    if (source.sprite == nullptr) return nullptr;

    const Sprite& sprite = *source.sprite;
    const float border = sprite.slice_canvas * pixels_per_unit;
    // Capped at half of each side: a border of 20 units at 1.5 pixels a unit is 30, but in a box
    // 40 high it becomes 20.
    const int inset =
        sprite.slice_pixels > 0 ? static_cast<int>(std::lround(std::min({border, width / 2.0f, height / 2.0f}))) : 0;
    // Compares the rounded inset, not `pixels_per_unit`, so scales that round to the same border
    // share a texture.
    auto sized = std::find_if(source.sizes.begin(), source.sizes.end(), [&](const Sized& s) {
        return s.width == width && s.height == height && s.border == inset && same_sprite_colour(s.tint, tint);
    });
    if (sized == source.sizes.end()) {
        // Adding may move the whole vector, which is why `sized` is taken again and why earlier
        // results stop being valid.
        source.sizes.push_back(make(sprite, width, height, inset, tint));
        sized = source.sizes.end() - 1;
    }
    sized->last_used = frame_;
    return &sized->sprite;
}

SizedSprites::Sized SizedSprites::make(const Sprite& sprite, int width, int height, int border, SDL_Color tint) {
    SDL_Surface* src = sprite.surface.get();
    SurfacePtr scaled = make_rgba_surface(width, height);
    if (sprite.slice_pixels > 0)
        put_sliced(src, sprite.slice_pixels, scaled.get(), border);
    else
        put(src, {0, 0, src->w, src->h}, scaled.get(), {0, 0, width, height});
    apply_tint(scaled.get(), tint);
    Sized made{width, height, border, tint, TexturePtr(SDL_CreateTextureFromSurface(renderer_, scaled.get())), {}, frame_};
    if (!made.texture) throw RenderError("cannot make a texture of an image");
    // Opacity is judged after tinting, since a tint with alpha below 255 makes a solid image
    // see-through.
    made.sprite = {made.texture.get(), new_picture_id(), fully_opaque(scaled.get())};
    return made;
}

// With 300 frames to keep, the search runs every 30th frame. At frame 330 `oldest` is 30, so a
// size last drawn in frame 29 goes and one from frame 30 stays. The inner max keeps the divisor at
// 1 when fewer than 10 frames are kept. Names stay in `sources_` after their sizes are gone.
void SizedSprites::end_frame() {
    ++frame_;
    if (frame_ % std::max(1, keep_frames_ / 10) != 0) return;
    const std::int64_t oldest = frame_ - keep_frames_;
    for (auto& [name, source] : sources_)
        std::erase_if(source.sizes, [&](const Sized& s) { return s.last_used < oldest; });
}

std::size_t SizedSprites::size() const {
    std::size_t count = 0;
    for (const auto& [name, source] : sources_) count += source.sizes.size();
    return count;
}

}  // namespace pq::render
