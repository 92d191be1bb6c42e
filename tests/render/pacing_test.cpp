#include <gtest/gtest.h>

#include "render/tick_pacer.hpp"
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

TEST(TickPacer, RunsFiftyTicksASecondAndDropsLongStalls) {
    TickPacer pacer(50, 5);
    EXPECT_EQ(pacer.advance(0.03), 1);   // 30 ms: one tick, 10 ms carried
    EXPECT_EQ(pacer.advance(0.011), 1);  // the carried time completes the next
    EXPECT_EQ(pacer.advance(0.0), 0);
    EXPECT_EQ(pacer.advance(-1.0), 0);
    int total = 0;
    for (int frame = 0; frame < 60; ++frame) total += pacer.advance(1.0 / 60);
    EXPECT_GE(total, 49);
    EXPECT_LE(total, 51);
    EXPECT_EQ(pacer.advance(3.0), 5) << "a stall runs the catch-up limit";
    EXPECT_EQ(pacer.advance(0.01), 0) << "and drops the rest of the backlog";
}

}  // namespace
}  // namespace pq::render
