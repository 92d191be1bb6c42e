/*
 * Reads and shrinks the whole list of pictures first, because the largest tile sets one cell size
 * for the grid. Tiles are then copied in list order, and each caption is placed from its own
 * tile's rectangle. Tiles and paths share an index, so neither list may be reordered alone.
 */
#include "contact_sheet.hpp"

#include <SDL_image.h>

#include <algorithm>

#include "downscale.hpp"

namespace pq::tools {

namespace {

constexpr SDL_Color background{40, 40, 46, 255};
constexpr SDL_Color caption_colour{235, 235, 235, 255};

std::vector<render::SurfacePtr> load_tiles(const std::vector<std::filesystem::path>& pictures, int shrink) {
    std::vector<render::SurfacePtr> tiles;
    for (const auto& picture : pictures) {
        render::SurfacePtr loaded(IMG_Load(picture.c_str()));
        if (!loaded) throw render::RenderError("cannot read " + picture.string());
        // The full-size picture is freed at the end of each pass, so only the small copies pile
        // up.
        tiles.push_back(downscale(loaded.get(), shrink));
    }
    return tiles;
}

void draw_caption(SDL_Surface* sheet, const std::string& text, SDL_Rect under, render::FontLibrary& fonts, int px) {
    render::SurfacePtr rendered(TTF_RenderUTF8_Blended(fonts.at_size(px), text.c_str(), caption_colour));
    if (!rendered) return;  // a name the font cannot draw leaves its tile without a caption
    // A caption wider than its tile loses its right end, which also keeps the centring offset from
    // going negative.
    SDL_Rect source{0, 0, std::min(rendered->w, under.w), rendered->h};
    SDL_Rect place{under.x + (under.w - source.w) / 2, under.y + under.h + 2, source.w, source.h};
    SDL_BlitSurface(rendered.get(), &source, sheet, &place);
}

}  // namespace

render::SurfacePtr make_contact_sheet(const std::vector<std::filesystem::path>& pictures, const SheetLayout& layout,
                                      render::FontLibrary& fonts) {
    const std::vector<render::SurfacePtr> tiles = load_tiles(pictures, layout.shrink);
    int tile_w = 1, tile_h = 1;
    for (const auto& tile : tiles) {
        tile_w = std::max(tile_w, tile->w);
        tile_h = std::max(tile_h, tile->h);
    }
    // Fewer pictures than columns narrow the sheet; 8 pictures in 6 columns give (8 + 5) / 6 = 2
    // rows. The clamp needs layout.columns to be at least 1.
    const int columns = std::clamp(static_cast<int>(tiles.size()), 1, layout.columns);
    const int rows = std::max(1, (static_cast<int>(tiles.size()) + columns - 1) / columns);
    const int cell_w = tile_w + layout.gap;
    const int cell_h = tile_h + layout.caption_px + 6 + layout.gap;

    // Each cell carries the gap on its right and bottom, so one extra gap supplies the left and
    // top margins.
    render::SurfacePtr sheet = render::make_rgba_surface(layout.gap + columns * cell_w, layout.gap + rows * cell_h);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, background.r, background.g, background.b, 255));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        SDL_Rect place{layout.gap + column * cell_w, layout.gap + row * cell_h, tiles[i]->w, tiles[i]->h};
        // Without blending, a tile's pixels replace the background, alpha included.
        SDL_SetSurfaceBlendMode(tiles[i].get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(tiles[i].get(), nullptr, sheet.get(), &place);
        draw_caption(sheet.get(), pictures[i].stem().string(), place, fonts, layout.caption_px);
    }
    return sheet;
}

}  // namespace pq::tools
