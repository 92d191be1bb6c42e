/*
 * Averages square blocks of pixels, channel by channel, on an RGBA copy, so one byte order serves
 * every input format and the source stays unchanged.
 */
#include "downscale.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace pq::tools {

render::SurfacePtr downscale(SDL_Surface* source, int factor) {
    if (factor < 1) throw std::invalid_argument("a downscale factor is at least 1");
    render::SurfacePtr rgba(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw render::RenderError("cannot read the picture's pixels");
    // Rounding up keeps the leftover edge: 10 pixels at factor 3 give 4, the last block holding a
    // single pixel. So no block is empty and count is never zero below.
    const int width = (rgba->w + factor - 1) / factor;
    const int height = (rgba->h + factor - 1) / factor;
    render::SurfacePtr out = render::make_rgba_surface(width, height);

    SDL_LockSurface(rgba.get());
    SDL_LockSurface(out.get());
    const auto* in = static_cast<const Uint8*>(rgba->pixels);
    auto* to = static_cast<Uint8*>(out->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<unsigned, 4> sum{};
            unsigned count = 0;
            for (int sy = y * factor; sy < std::min(rgba->h, (y + 1) * factor); ++sy) {
                const Uint8* row = in + sy * rgba->pitch;
                for (int sx = x * factor; sx < std::min(rgba->w, (x + 1) * factor); ++sx, ++count)
                    for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
            }
            Uint8* pixel = to + y * out->pitch + x * 4;
            // Adding half the count rounds to nearest: a sum of 14 over 4 pixels gives 16 / 4 = 4,
            // where plain division gives 3.
            for (int c = 0; c < 4; ++c) pixel[c] = static_cast<Uint8>((sum[c] + count / 2) / count);
        }
    }
    SDL_UnlockSurface(out.get());
    SDL_UnlockSurface(rgba.get());
    return out;
}

}  // namespace pq::tools
