#include <gtest/gtest.h>

#include "render/viewport.hpp"

namespace pq::render {
namespace {

TEST(Viewport, FitsThePortraitCanvasWithBars) {
    const struct {
        int w, h;
        float scale;
        PixelRect canvas;
    } cases[] = {
        {540, 960, 0.5f, {0, 0, 540, 960}},
        {1080, 960, 0.5f, {270, 0, 540, 960}},    // wide: bars at the sides
        {540, 1200, 0.5f, {0, 120, 540, 960}},    // tall: bars above and below
    };
    for (const auto& c : cases) {
        const Viewport v = Viewport::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale(), c.scale);
        const PixelRect r = v.canvas_rect();
        EXPECT_FLOAT_EQ(r.x, c.canvas.x);
        EXPECT_FLOAT_EQ(r.y, c.canvas.y);
        EXPECT_FLOAT_EQ(r.w, c.canvas.w);
        EXPECT_FLOAT_EQ(r.h, c.canvas.h);
    }
    // The canvas centre is the origin and y points up.
    const Viewport v = Viewport::fit(1080, 960);
    EXPECT_EQ(v.to_canvas(540, 480), (engine::Vec2{0, 0}));
    EXPECT_EQ(v.to_canvas(270, 0), (engine::Vec2{-540, 960}));
    const PixelRect top_left = v.to_pixels({{-440, 860}, {100, 100}});
    EXPECT_FLOAT_EQ(top_left.x, 270);
    EXPECT_FLOAT_EQ(top_left.y, 0);
    EXPECT_FLOAT_EQ(top_left.w, 100);
}

}  // namespace
}  // namespace pq::render
