#pragma once

#include <cstdint>

#include "render/draw_list.hpp"
#include "render/sdl_handles.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// A panel fading in or out, drawn as one picture: its items are painted once at full
/// opacity into a texture of their own, and each frame of the fade copies that texture
/// at the panel's opacity. Blending every node of a panel at a new alpha each frame is
/// the slowest thing the software renderer does; one copy costs a fraction of it.
///
/// The texture is painted again only when the panel's items change. It starts clear,
/// so what it holds is premultiplied by each item's own alpha: copied with plain
/// blending it is exact wherever the panel is opaque, which is why only panels with an
/// opaque backing are drawn this way.
class FadeLayer {
public:
    explicit FadeLayer(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// The one item that shows `items` at `alpha` over an output of `output`'s size.
    DrawItem compose(const DrawList& items, PixelSize output, std::uint8_t alpha, const void* source,
                     std::uint8_t part);

    /// How many times the texture was painted (for tests: once per change, not per frame).
    int paints() const { return paints_; }

private:
    bool unchanged(const DrawList& items) const;

    SDL_Renderer* renderer_;
    TexturePtr texture_;
    PixelSize size_;
    DrawList painted_;  ///< what the texture holds (compared only, never drawn again)
    std::uint64_t picture_ = 0;
    int paints_ = 0;
};

}  // namespace pq::render
