/*
 * Rasterises shapes into a float RGBA buffer. Each shape method boils down to a bounding box and a
 * signed distance function, which cover() samples at pixel centres and turns into coverage;
 * blend() then composites the paint's colour over what is there. mask() skips the distance step
 * and feeds blend() from 8-bit coverage. Later shapes lie over earlier ones, so the order of calls
 * is the layering. to_surface() converts the result to bytes and leaves the canvas unchanged.
 */
#include "render/pixel_canvas.hpp"

#include <algorithm>
#include <cmath>

#include "render/colors.hpp"

namespace pq::render {

namespace {

// Clamping t makes gradients hold their end colours beyond their range. Alpha is interpolated like
// the other channels.
engine::Color mix(engine::Color a, engine::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Measures to a box shrunk by r, then subtracts r, which rounds the corners. With hx = hy = 10 and
// r = 4, a point 12 right of the centre has qx = 6 and qy = -6, so the result is 6 - 4 = 2
// outside; the centre itself gives -6 - 4 = -10.
float rounded_box_distance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::abs(px - cx) - (hx - r);
    const float qy = std::abs(py - cy) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segment_distance(float px, float py, Point a, Point b) {
    const float bax = b.x - a.x;
    const float bay = b.y - a.y;
    const float len2 = bax * bax + bay * bay;
    // h is the position of the nearest point along the segment, held between its ends, which is
    // what gives lines round caps. When both ends coincide, h is 0 and the distance is that to a
    // single point.
    const float h = len2 > 0 ? std::clamp(((px - a.x) * bax + (py - a.y) * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - a.x - bax * h, py - a.y - bay * h);
}

}  // namespace

Paint solid(engine::Color color) {
    return [color](float, float) { return color; };
}

Paint vertical_gradient(engine::Color top, engine::Color bottom, float y0, float y1) {
    // An empty or reversed range paints `top` everywhere instead of dividing by zero.
    return [=](float, float y) { return mix(top, bottom, y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f); };
}

Paint radial_gradient(engine::Color inner, engine::Color outer, Point centre, float radius) {
    return [=](float x, float y) {
        // A radius of zero or less paints `outer` everywhere.
        return mix(inner, outer, radius > 0 ? std::hypot(x - centre.x, y - centre.y) / radius : 1.0f);
    };
}

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), engine::Color{0, 0, 0, 0}) {}

// Needs (x, y) inside the canvas, since the index is not checked; cover() and mask() clip before
// calling.
void PixelCanvas::blend(int x, int y, engine::Color c, float coverage) {
    const float sa = c.a * coverage;
    if (sa <= 0) return;
    engine::Color& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
    const float out_a = sa + d.a * (1 - sa);
    if (out_a <= 0) return;
    // Source-over on straight alpha: colours are weighted by alpha, then divided by the resulting
    // alpha. Opaque red at coverage 0.5 over opaque blue gives (0.5, 0, 0.5, 1); over an empty
    // pixel it stays pure red at alpha 0.5, so soft edges do not darken.
    const float keep = d.a * (1 - sa);
    d = {(c.r * sa + d.r * keep) / out_a, (c.g * sa + d.g * keep) / out_a, (c.b * sa + d.b * keep) / out_a, out_a};
}

void PixelCanvas::cover(float x0, float y0, float x1, float y1, const Distance& distance, const Paint& paint) {
    // The box grows by a pixel on each side because the soft edge reaches half a pixel past the
    // shape, and it is cut to the canvas so that blend() gets valid indexes.
    const int left = std::max(0, static_cast<int>(std::floor(x0 - 1)));
    const int top = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    const int right = std::min(width_, static_cast<int>(std::ceil(x1 + 1)));
    const int bottom = std::min(height_, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Coverage falls from 1 to 0 across one pixel: distance -0.5 or less is full, 0 is
            // half, and 0.5 or more is none.
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0) blend(x, y, paint(px, py), coverage);
        }
    }
}

void PixelCanvas::rounded_rect(float x0, float y0, float x1, float y1, float radius, const Paint& paint) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // The radius stops at half the shorter side, where the ends become semicircles. Needs x0 <= x1
    // and y0 <= y1, as std::clamp requires ordered bounds.
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    cover(x0, y0, x1, y1, [=](float x, float y) { return rounded_box_distance(x, y, cx, cy, hx, hy, r); }, paint);
}

void PixelCanvas::rounded_outline(float x0, float y0, float x1, float y1, float radius, float thickness,
                                  const Paint& paint) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    const float half = thickness / 2;
    // Turns the filled shape into a band from its edge inward. With thickness 4, distances 0 and
    // -4 both map to 0 (the band's two edges), -2 maps to -2 (its middle) and -6 to 2 (the hollow
    // inside).
    cover(x0, y0, x1, y1,
          [=](float x, float y) { return std::abs(rounded_box_distance(x, y, cx, cy, hx, hy, r) + half) - half; },
          paint);
}

void PixelCanvas::circle(Point c, float radius, const Paint& paint) {
    cover(c.x - radius, c.y - radius, c.x + radius, c.y + radius,
          [=](float x, float y) { return std::hypot(x - c.x, y - c.y) - radius; }, paint);
}

void PixelCanvas::ring(Point c, float radius, float thickness, const Paint& paint) {
    const float half = thickness / 2;
    // The same inward band as the outline, so `radius` is the outer edge: radius 10 with thickness
    // 4 covers 6 to 10 from the centre.
    cover(c.x - radius, c.y - radius, c.x + radius, c.y + radius,
          [=](float x, float y) { return std::abs(std::hypot(x - c.x, y - c.y) - radius + half) - half; }, paint);
}

void PixelCanvas::segment(Point a, Point b, float thickness, const Paint& paint) {
    const float half = thickness / 2;
    cover(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
          std::max(a.y, b.y) + half, [=](float x, float y) { return segment_distance(x, y, a, b) - half; }, paint);
}

void PixelCanvas::polygon(std::span<const Point> points, const Paint& paint) {
    // Fewer than three points enclose no area, and returning here also keeps points[0] valid
    // below.
    if (points.size() < 3) return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    std::vector<Point> pts(points.begin(), points.end());
    // Distance to the nearest edge, negative inside by the even-odd rule.
    cover(x0, y0, x1, y1,
          [pts](float x, float y) {
              float nearest = 1e9f;
              bool inside = false;
              // j trails i and starts at the last point, so the closing edge is included without
              // repeating the first point.
              for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                  nearest = std::min(nearest, segment_distance(x, y, pts[j], pts[i]));
                  const Point& a = pts[i];
                  const Point& b = pts[j];
                  // Counts the edges crossed by a ray going right from the pixel. An edge counts
                  // only when its ends fall on different sides of y, so horizontal edges are
                  // skipped and the division is never by zero.
                  if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
              }
              return inside ? -nearest : nearest;
          },
          paint);
}

// `coverage` must hold mask_width * mask_height bytes, row by row without padding. The parts of
// the mask that fall off the canvas are skipped, so x and y may be negative.
void PixelCanvas::mask(const std::vector<unsigned char>& coverage, int mask_width, int mask_height, int x, int y,
                       engine::Color color) {
    for (int my = 0; my < mask_height; ++my) {
        const int ty = y + my;
        if (ty < 0 || ty >= height_) continue;
        for (int mx = 0; mx < mask_width; ++mx) {
            const int tx = x + mx;
            if (tx < 0 || tx >= width_) continue;
            const unsigned char c = coverage[static_cast<std::size_t>(my * mask_width + mx)];
            if (c != 0) blend(tx, ty, color, static_cast<float>(c) / 255.0f);
        }
    }
}

SurfacePtr PixelCanvas::to_surface() const {
    SurfacePtr surface = make_rgba_surface(width_, height_);
    SDL_LockSurface(surface.get());
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by the surface's pitch, which may be larger than width * 4.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const engine::Color& c = pixels_[static_cast<std::size_t>(y * width_ + x)];
            row[x * 4 + 0] = to_byte(c.r);
            row[x * 4 + 1] = to_byte(c.g);
            row[x * 4 + 2] = to_byte(c.b);
            row[x * 4 + 3] = to_byte(c.a);
        }
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

}  // namespace pq::render
