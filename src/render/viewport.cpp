/*
 * Maps between canvas units, with the origin at the centre and y up, and output pixels, with the
 * origin at the top-left and y down. fit() fixes the scale and the bar sizes once. to_pixels() and
 * to_canvas() then apply them in opposite directions, so a change to one needs the inverse change
 * in the other.
 */
#include "render/viewport.hpp"

#include <algorithm>

namespace pq::render {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const float l = std::max(x, o.x);
    const float t = std::max(y, o.y);
    const float r = std::min(x + w, o.x + o.w);
    const float b = std::min(y + h, o.y + o.h);
    // Rectangles that don't overlap get a zero width or height instead of a negative one.
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
}

Viewport Viewport::fit(int output_width, int output_height, float canvas_width, float canvas_height) {
    Viewport v;
    v.output_width_ = std::max(1, output_width);
    v.output_height_ = std::max(1, output_height);
    v.canvas_width_ = canvas_width;
    v.canvas_height_ = canvas_height;
    // The smaller ratio lets both sides fit: a 500x1000 canvas in a 1000x1000 output gives min(2,
    // 1) = 1, with left 250 and top 0.
    v.scale_ = std::min(static_cast<float>(v.output_width_) / canvas_width, static_cast<float>(v.output_height_) / canvas_height);
    v.left_ = (static_cast<float>(v.output_width_) - canvas_width * v.scale_) / 2;
    v.top_ = (static_cast<float>(v.output_height_) - canvas_height * v.scale_) / 2;
    return v;
}

PixelRect Viewport::canvas_rect() const { return {left_, top_, canvas_width_ * scale_, canvas_height_ * scale_}; }

PixelRect Viewport::to_pixels(const engine::Box& box) const {
    return {left_ + (box.left() + canvas_width_ / 2) * scale_, top_ + (canvas_height_ / 2 - box.top()) * scale_,
            box.half.x * 2 * scale_, box.half.y * 2 * scale_};
}

engine::Vec2 Viewport::to_canvas(float pixel_x, float pixel_y) const {
    return {(pixel_x - left_) / scale_ - canvas_width_ / 2, canvas_height_ / 2 - (pixel_y - top_) / scale_};
}

}  // namespace pq::render
