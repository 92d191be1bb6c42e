#pragma once

#include "engine/geometry.hpp"
#include "engine/scene.hpp"

namespace pq::render {

/// A rectangle in output pixels, origin at the top-left, y down.
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect intersect(const PixelRect& other) const;
};

/// How the portrait canvas sits in the output: scaled to fit with its aspect kept and
/// centred, so a window of another shape shows bars at the sides or above and below.
class Viewport {
public:
    static Viewport fit(int output_width, int output_height, float canvas_width = engine::Scene::canvas_width,
                        float canvas_height = engine::Scene::canvas_height);

    /// Output pixels per canvas unit.
    float scale() const { return scale_; }
    int output_width() const { return output_width_; }
    int output_height() const { return output_height_; }

    /// The part of the output the canvas covers.
    PixelRect canvas_rect() const;

    PixelRect to_pixels(const engine::Box& box) const;
    engine::Vec2 to_canvas(float pixel_x, float pixel_y) const;

private:
    int output_width_ = 0;
    int output_height_ = 0;
    float canvas_width_ = 0;
    float canvas_height_ = 0;
    float scale_ = 1;
    float left_ = 0;  // pixel column of the canvas's left edge
    float top_ = 0;   // pixel row of the canvas's top edge
};

}  // namespace pq::render
