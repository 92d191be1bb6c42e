// The contact sheet: pictures shrunk by averaging, laid out in rows under their names.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>

#include "contact_sheet.hpp"
#include "downscale.hpp"
#include "render/offscreen.hpp"
#include "support/temp_folder.hpp"

namespace pq::tools {
namespace {

using Rgba = std::array<Uint8, 4>;

// Assumes four bytes per pixel in red, green, blue, alpha order; rows are stepped by pitch, which
// can be larger than width * 4.
Rgba pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void paint(SDL_Surface* s, int x, int y, Rgba colour) {
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    for (int c = 0; c < 4; ++c) p[c] = colour[c];
}

render::SurfacePtr filled(int width, int height, Rgba colour) {
    render::SurfacePtr s = render::make_rgba_surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) paint(s.get(), x, y, colour);
    return s;
}

TEST(Downscale, EachPixelIsTheAverageOfItsBlockAndEdgeBlocksAverageWhatTheyHold) {
    // 3 x 2, shrunk by 2: the left block holds four pixels, the right one only two.
    render::SurfacePtr source = filled(3, 2, {0, 0, 0, 255});
    // The other three pixels of this block are black, so the expected average is 200/4, 100/4,
    // 40/4 = 50, 25, 10.
    paint(source.get(), 0, 0, {200, 100, 40, 255});
    // One white and one black pixel give 255/2 = 127.5, expected as 128: the mean is rounded, and
    // dividing by a full block of four would give 64 instead.
    paint(source.get(), 2, 0, {255, 255, 255, 255});
    const render::SurfacePtr small = downscale(source.get(), 2);
    ASSERT_EQ(small->w, 2);
    ASSERT_EQ(small->h, 1);
    EXPECT_EQ(pixel(small.get(), 0, 0), (Rgba{50, 25, 10, 255}));
    EXPECT_EQ(pixel(small.get(), 1, 0), (Rgba{128, 128, 128, 255}));

    EXPECT_EQ(downscale(source.get(), 1)->w, 3);
    EXPECT_THROW(downscale(source.get(), 0), std::invalid_argument);
}

TEST(ContactSheet, LaysThePicturesOutInRowsInTheOrderGivenAndNamesAnUnreadableOne) {
    test::TempFolder folder;
    // A different colour for each picture lets a single pixel tell which one landed in a cell.
    const std::array<Rgba, 3> colours{Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255}, Rgba{0, 0, 255, 255}};
    std::vector<std::filesystem::path> pictures;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        pictures.push_back(folder.path() / ("shot-" + std::to_string(i) + ".png"));
        render::write_png(filled(60, 90, colours[i]).get(), pictures.back());
    }
    render::FontLibrary fonts(render::FontSettings{});
    const SheetLayout layout{.columns = 2, .shrink = 3, .gap = 8, .caption_px = 14};
    const render::SurfacePtr sheet = make_contact_sheet(pictures, layout, fonts);

    // Tiles of 20 x 30, two to a row, each cell with room for its caption.
    const int cell_w = 20 + 8, cell_h = 30 + 14 + 6 + 8;
    // Each cell includes the gap after it, and one more gap leads at the left and top: 8 + 2 * 28
    // = 64 wide and 8 + 2 * 58 = 124 high, as three pictures in two columns take two rows.
    EXPECT_EQ(sheet->w, 8 + 2 * cell_w);
    EXPECT_EQ(sheet->h, 8 + 2 * cell_h);
    // Samples the middle of each tile, half of 20 x 30, away from gaps and captions; the third
    // picture wraps to the second row.
    EXPECT_EQ(pixel(sheet.get(), 8 + 10, 8 + 15), colours[0]);
    EXPECT_EQ(pixel(sheet.get(), 8 + cell_w + 10, 8 + 15), colours[1]);
    EXPECT_EQ(pixel(sheet.get(), 8 + 10, 8 + cell_h + 15), colours[2]);

    // Nothing was written at this path, and one unreadable picture fails the whole sheet even
    // after three good ones.
    pictures.push_back(folder.path() / "missing.png");
    EXPECT_THROW(make_contact_sheet(pictures, layout, fonts), render::RenderError);
}

}  // namespace
}  // namespace pq::tools
