#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/color.hpp"
#include "render/sdl_handles.hpp"

namespace pq::render {

struct Point {
    float x = 0;
    float y = 0;
};

/// What colour a shape takes at a pixel (solid, gradients).
using Paint = std::function<engine::Color(float x, float y)>;

Paint solid(engine::Color color);
/// From `top` at y0 to `bottom` at y1.
Paint vertical_gradient(engine::Color top, engine::Color bottom, float y0, float y1);
/// From `inner` at the centre to `outer` at `radius`.
Paint radial_gradient(engine::Color inner, engine::Color outer, Point centre, float radius);

/// A small straight-alpha RGBA image that the sprite generator paints with smooth edges.
///
/// Shapes are given by signed distance (negative inside) and covered by the pixel area
/// they overlap, so edges are anti-aliased without supersampling. Coordinates are pixels,
/// origin at the top-left, y down, as in any image.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void rounded_rect(float x0, float y0, float x1, float y1, float radius, const Paint& paint);
    /// The outline of a rounded rectangle, `thickness` wide, inside its edge.
    void rounded_outline(float x0, float y0, float x1, float y1, float radius, float thickness, const Paint& paint);
    void circle(Point centre, float radius, const Paint& paint);
    void ring(Point centre, float radius, float thickness, const Paint& paint);
    /// A line with round caps.
    void segment(Point a, Point b, float thickness, const Paint& paint);
    void polygon(std::span<const Point> points, const Paint& paint);
    /// Paints `color` through an 8-bit coverage mask (a rendered glyph) placed at (x, y).
    void mask(const std::vector<unsigned char>& coverage, int mask_width, int mask_height, int x, int y,
              engine::Color color);

    SurfacePtr to_surface() const;

private:
    using Distance = std::function<float(float x, float y)>;
    void cover(float x0, float y0, float x1, float y1, const Distance& distance, const Paint& paint);
    void blend(int x, int y, engine::Color color, float coverage);

    int width_;
    int height_;
    std::vector<engine::Color> pixels_;
};

}  // namespace pq::render
