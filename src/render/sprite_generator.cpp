/*
 * Turns a recipe into a finished sprite by painting on a canvas sized for its shape.
 * SpriteGenerator::generate chooses the size, makes the canvas and hands it to the painter for
 * that shape. The painters from icon to glow place everything as fractions of the canvas width, so
 * a picture keeps its proportions at another size. Text passes through render_mask, which yields
 * coverage bytes, and draw_text, which fits and centres them. Painters work from back to front, so
 * the order of their calls decides what covers what.
 */
#include "render/sprite_generator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "render/pixel_canvas.hpp"

namespace pq::render {

namespace {

using engine::Color;

// Texture pixels of a rounded box's corner; its on-screen size comes from the recipe.
constexpr int corner_pixels = 40;
// Corner size in canvas units for a rounded recipe whose radius is 0.
constexpr float default_radius = 24.0f;

Color lighten(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
// Scales each colour channel towards 0 and leaves alpha alone: 0.8 with k 0.25 becomes 0.6.
Color darken(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Color with_alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

PixelSize default_size(Shape shape) {
    switch (shape) {
        // Two 40-pixel corners plus 8 pixels make 88, which leaves a narrow middle for the
        // nine-slice to stretch.
        case Shape::rounded: return {2 * corner_pixels + 8, 2 * corner_pixels + 8};
        case Shape::gradient: return {16, 512};
        case Shape::flat: return {8, 8};
        case Shape::item: return {160, 160};
        case Shape::portrait:
        case Shape::sword:
        case Shape::burst:
        case Shape::glow: return {192, 192};
        default: return {128, 128};
    }
}

/// A glyph or short text rendered as a coverage mask, with the box its ink covers.
struct GlyphMask {
    // One byte per pixel, row by row without padding. The ink box below has exclusive right and
    // bottom edges, so a default mask, with all edges 0, counts as empty.
    std::vector<unsigned char> coverage;
    int width = 0;
    int height = 0;
    int ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;
    bool empty() const { return ink_right <= ink_left; }
};

// Empty text, a failed render and a failed conversion all return a mask that counts as empty, so
// the caller draws nothing instead of failing.
GlyphMask render_mask(FontLibrary& fonts, const std::string& text, int pixel_size) {
    GlyphMask mask;
    if (text.empty()) return mask;
    SurfacePtr rendered(TTF_RenderUTF8_Blended(fonts.at_size(pixel_size), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) return mask;
    // The loop below reads four bytes per pixel with alpha last. RGBA32 guarantees that byte order
    // on any platform, whatever format the font library rendered in.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return mask;
    mask.width = rgba->w;
    mask.height = rgba->h;
    mask.coverage.resize(static_cast<std::size_t>(mask.width * mask.height));
    // The box starts inside out, with left and top at the far edges and right and bottom at 0, so
    // the first inked pixel sets all four. If no pixel qualifies, right stays below left and the
    // mask is empty.
    mask.ink_left = mask.width, mask.ink_top = mask.height;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < mask.height; ++y) {
        // Rows are stepped by pitch, since a surface may pad its rows beyond width * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < mask.width; ++x) {
            const std::uint8_t a = row[x * 4 + 3];
            mask.coverage[static_cast<std::size_t>(y * mask.width + x)] = a;
            // Faint edge pixels are kept in the coverage but do not widen the ink box, so soft
            // antialiasing does not shift the centring.
            if (a > 16) {
                mask.ink_left = std::min(mask.ink_left, x), mask.ink_right = std::max(mask.ink_right, x + 1);
                mask.ink_top = std::min(mask.ink_top, y), mask.ink_bottom = std::max(mask.ink_bottom, y + 1);
            }
        }
    }
    SDL_UnlockSurface(rgba.get());
    return mask;
}

/// Paints `text` with the middle of its ink at `centre`, no wider or taller than `fit`.
void draw_text(PixelCanvas& canvas, FontLibrary& fonts, const std::string& text, Point centre, float fit,
               Color color, bool shadow = false) {
    // The first try uses `fit` itself as the font size and measures the ink. Only if that is too
    // large is the text rendered again at a reduced size: with fit 96 and ink 120, the size
    // becomes 96 * 96 / 120 = 76.8, cut to 76. Sizes stay at 6 or more.
    int size = std::max(6, static_cast<int>(fit));
    GlyphMask mask = render_mask(fonts, text, size);
    if (mask.empty()) return;
    const float ink = static_cast<float>(std::max(mask.ink_right - mask.ink_left, mask.ink_bottom - mask.ink_top));
    if (ink > fit) {
        size = std::max(6, static_cast<int>(static_cast<float>(size) * fit / ink));
        mask = render_mask(fonts, text, size);
        if (mask.empty()) return;
    }
    // Centres the ink rather than the rendered box, whose blank margins would push a glyph off the
    // middle. Ink from 10 to 50 has its middle at 30, so a centre of 96 puts the mask at 66.
    const int x = static_cast<int>(std::lround(centre.x - (mask.ink_left + mask.ink_right) / 2.0f));
    const int y = static_cast<int>(std::lround(centre.y - (mask.ink_top + mask.ink_bottom) / 2.0f));
    if (shadow) {
        // The shadow grows with the text, 2 pixels at size 76 and at least 1, and is painted first
        // so that the text lies over it.
        const int off = std::max(1, size / 30);
        canvas.mask(mask.coverage, mask.width, mask.height, x + off, y + off, Color{0, 0, 0, 0.28f});
    }
    canvas.mask(mask.coverage, mask.width, mask.height, x, y, color);
}

/// Draws an arc as a chain of short round-capped segments.
void arc(PixelCanvas& canvas, Point c, float radius, float from, float to, float thickness, const Paint& paint) {
    // Angles are in radians and, with y growing downwards, turn clockwise on screen. Each segment
    // ends at the angle where the next begins, so the round caps join without gaps.
    constexpr int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const float a0 = from + (to - from) * static_cast<float>(i) / steps;
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / steps;
        canvas.segment({c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)},
                       {c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}, thickness, paint);
    }
}

// Sets the label near the bottom right corner with a shadow. On a 160-pixel square its centre is
// (128, 131.2) and its ink may span 35.2 pixels.
void draw_label(PixelCanvas& canvas, FontLibrary& fonts, const SpriteRecipe& r) {
    if (r.label.empty()) return;
    const float s = static_cast<float>(std::min(canvas.width(), canvas.height()));
    draw_text(canvas, fonts, r.label, {canvas.width() - s * 0.2f, canvas.height() - s * 0.18f}, s * 0.22f,
              Color{1, 1, 1, 1}, true);
}

Sprite rounded(const SpriteRecipe& r, PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    // The painted corner radius equals the slice width returned below. If they differed, the
    // stretched middle would take in part of a curve or leave some straight edge in the corner.
    canvas.rounded_rect(0, 0, w, h, corner_pixels, vertical_gradient(lighten(r.color, 0.04f), darken(r.color, 0.05f), 0, h));
    if (r.accent) canvas.rounded_outline(0, 0, w, h, corner_pixels, 3.0f, solid(*r.accent));
    // The radius changes only the size on screen, not the pixels: a recipe radius of 12 draws the
    // 40-pixel corner 12 canvas units wide.
    const float radius = r.radius > 0 ? r.radius : default_radius;
    return {canvas.to_surface(), corner_pixels, radius};
}

void icon(const SpriteRecipe& r, PixelCanvas& canvas, FontLibrary& fonts) {
    const float s = static_cast<float>(canvas.width());
    const Point c{s / 2, s / 2};
    const Paint fill = vertical_gradient(lighten(r.color, 0.18f), darken(r.color, 0.08f), 0, s);
    // Any variant other than "square" gives a disc, and the accent outline below must make the
    // same choice to follow the edge.
    if (r.variant == "square")
        canvas.rounded_rect(s * 0.04f, s * 0.04f, s * 0.96f, s * 0.96f, s * 0.22f, fill);
    else
        canvas.circle(c, s * 0.46f, fill);
    if (r.accent) {
        if (r.variant == "square")
            canvas.rounded_outline(s * 0.04f, s * 0.04f, s * 0.96f, s * 0.96f, s * 0.22f, s * 0.06f, solid(*r.accent));
        else
            canvas.ring(c, s * 0.46f, s * 0.07f, solid(*r.accent));
    }
    // Without a glyph draw_text returns at once, which leaves the plain badge.
    draw_text(canvas, fonts, r.glyph, c, s * 0.5f, r.glyph_color);
}

void gem(const SpriteRecipe& r, PixelCanvas& canvas) {
    const float s = static_cast<float>(canvas.width());
    const Point top_l{s * 0.3f, s * 0.14f}, top_r{s * 0.7f, s * 0.14f}, right{s * 0.92f, s * 0.38f};
    const Point bottom{s * 0.5f, s * 0.9f}, left{s * 0.08f, s * 0.38f};
    const Point outline[] = {top_l, top_r, right, bottom, left};
    // The fill runs between the outline's own top and bottom, 0.14 and 0.9 of the width, so the
    // full range of shades shows on the stone.
    canvas.polygon(outline, vertical_gradient(lighten(r.color, 0.55f), darken(r.color, 0.1f), s * 0.14f, s * 0.9f));
    const Paint facet = solid(with_alpha(lighten(r.color, 0.75f), 0.9f));
    const float t = s * 0.025f;
    // The facet lines share the height 0.38 with the left and right corners, so they meet on this
    // line. Move those points together or the cut falls apart.
    canvas.segment(left, right, t, facet);
    canvas.segment({s * 0.36f, s * 0.38f}, bottom, t, facet);
    canvas.segment({s * 0.64f, s * 0.38f}, bottom, t, facet);
    canvas.segment(top_l, {s * 0.36f, s * 0.38f}, t, facet);
    canvas.segment(top_r, {s * 0.64f, s * 0.38f}, t, facet);
}

void item(const SpriteRecipe& r, PixelCanvas& canvas, FontLibrary& fonts) {
    const float s = static_cast<float>(canvas.width());
    canvas.rounded_rect(0, 0, s, s, s * 0.18f, vertical_gradient(lighten(r.color, 0.28f), darken(r.color, 0.18f), 0, s));
    const Color rim = r.accent ? *r.accent : lighten(r.color, 0.55f);
    canvas.rounded_outline(s * 0.05f, s * 0.05f, s * 0.95f, s * 0.95f, s * 0.14f, s * 0.025f, solid(rim));
    // The glyph sits slightly above the middle, at 0.47, and the label is drawn afterwards so that
    // it stays on top where the two overlap.
    draw_text(canvas, fonts, r.glyph, {s / 2, s * 0.47f}, s * 0.5f, r.glyph_color, true);
    draw_label(canvas, fonts, r);
}

void portrait(const SpriteRecipe& r, PixelCanvas& canvas, FontLibrary& fonts) {
    const float s = static_cast<float>(canvas.width());
    const Point c{s / 2, s / 2};
    // The gradient's centre lies up and to the left of the disc's, which gives the portrait a
    // highlight instead of even shading.
    canvas.circle(c, s * 0.48f, radial_gradient(lighten(r.color, 0.35f), darken(r.color, 0.12f), {s * 0.4f, s * 0.35f}, s * 0.6f));
    canvas.ring(c, s * 0.48f, s * 0.05f, solid(r.accent ? *r.accent : Color{1, 1, 1, 0.95f}));
    draw_text(canvas, fonts, r.glyph, c, s * 0.48f, r.glyph_color, true);
    draw_label(canvas, fonts, r);
}

void sword(const SpriteRecipe& r, PixelCanvas& canvas) {
    const float s = static_cast<float>(canvas.width());
    // Along the blade from the pommel (bottom left) to the tip (top right).
    const Point start{s * 0.16f, s * 0.84f};
    const Point end{s * 0.88f, s * 0.12f};
    const float len = std::hypot(end.x - start.x, end.y - start.y);
    // u is the unit vector along the blade and v is perpendicular to it, so the parts can be laid
    // out as if the sword were straight.
    const Point u{(end.x - start.x) / len, (end.y - start.y) / len};
    const Point v{-u.y, u.x};
    // `along` is a fraction of the distance from start to end, while `across` is a fraction of the
    // canvas width. Thus at(0, 0) is start, at(1, 0) is the tip, and opposite signs of `across`
    // give the two sides of the blade.
    auto at = [&](float along, float across) {
        return Point{start.x + u.x * along * len + v.x * across * s, start.y + u.y * along * len + v.y * across * s};
    };
    // The halo keeps one colour and lowers only its alpha to 0 at the rim, so it fades without
    // changing hue. It comes first because the sword lies over it.
    canvas.circle({s / 2, s / 2}, s * 0.5f, radial_gradient(with_alpha(r.color, 0.45f), with_alpha(r.color, 0.0f), {s / 2, s / 2}, s * 0.5f));
    const Point blade[] = {at(0.24f, -0.06f), at(0.84f, -0.055f), at(1.0f, 0.0f), at(0.84f, 0.055f), at(0.24f, 0.06f)};
    canvas.polygon(blade, vertical_gradient(Color{0.97f, 0.98f, 1.0f, 1}, Color{0.68f, 0.73f, 0.80f, 1}, s * 0.1f, s * 0.7f));
    canvas.segment(at(0.26f, 0.0f), at(0.9f, 0.0f), s * 0.012f, solid(with_alpha(darken(r.color, 0.1f), 0.8f)));
    canvas.segment(at(0.2f, -0.15f), at(0.2f, 0.15f), s * 0.065f, solid(r.color));
    canvas.segment(at(0.04f, 0.0f), at(0.19f, 0.0f), s * 0.06f, solid(darken(r.color, 0.35f)));
    canvas.circle(at(0.03f, 0.0f), s * 0.05f, solid(r.color));
}

void close_button(const SpriteRecipe& r, PixelCanvas& canvas) {
    const float s = static_cast<float>(canvas.width());
    canvas.circle({s / 2, s / 2}, s * 0.46f, vertical_gradient(lighten(r.color, 0.12f), darken(r.color, 0.08f), 0, s));
    // Despite its name this paint takes the recipe's glyph colour, here and in the speaker and
    // glow painters.
    const Paint white = solid(r.glyph_color);
    canvas.segment({s * 0.34f, s * 0.34f}, {s * 0.66f, s * 0.66f}, s * 0.1f, white);
    canvas.segment({s * 0.66f, s * 0.34f}, {s * 0.34f, s * 0.66f}, s * 0.1f, white);
}

void speaker(const SpriteRecipe& r, PixelCanvas& canvas) {
    const float s = static_cast<float>(canvas.width());
    canvas.circle({s / 2, s / 2}, s * 0.46f, vertical_gradient(lighten(r.color, 0.15f), darken(r.color, 0.08f), 0, s));
    const Paint white = solid(r.glyph_color);
    // The points run round the outline in order, small box at the left and flared cone at the
    // right; a different order would make the edges cross.
    const Point body[] = {{s * 0.24f, s * 0.41f}, {s * 0.35f, s * 0.41f}, {s * 0.5f, s * 0.28f},
                          {s * 0.5f, s * 0.72f},  {s * 0.35f, s * 0.59f}, {s * 0.24f, s * 0.59f}};
    canvas.polygon(body, white);
    // Only "off" draws the cross. Any other variant, including none, shows the sound waves.
    if (r.variant == "off") {
        canvas.segment({s * 0.6f, s * 0.41f}, {s * 0.77f, s * 0.59f}, s * 0.06f, white);
        canvas.segment({s * 0.77f, s * 0.41f}, {s * 0.6f, s * 0.59f}, s * 0.06f, white);
    } else {
        constexpr float quarter = std::numbers::pi_v<float> / 4;
        // Both waves share a centre and span 45 degrees either side of the direction to the right,
        // so they read as one sound spreading from the cone.
        arc(canvas, {s * 0.5f, s * 0.5f}, s * 0.13f, -quarter, quarter, s * 0.05f, white);
        arc(canvas, {s * 0.5f, s * 0.5f}, s * 0.24f, -quarter, quarter, s * 0.05f, white);
    }
}

void burst(const SpriteRecipe& r, PixelCanvas& canvas) {
    const float s = static_cast<float>(canvas.width());
    const Point c{s / 2, s / 2};
    std::vector<Point> star;
    constexpr int spikes = 12;
    // Walks 24 points, 15 degrees apart, switching between the outer and inner radius. On a
    // 192-pixel canvas the even points are tips at 92.16 and the odd ones notches at 46.08.
    for (int i = 0; i < spikes * 2; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / spikes;
        const float radius = (i % 2 == 0 ? 0.48f : 0.24f) * s;
        star.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    canvas.polygon(star, radial_gradient(Color{1, 1, 1, 1}, with_alpha(r.color, 0.6f), c, s * 0.48f));
    canvas.circle(c, s * 0.16f, radial_gradient(Color{1, 1, 1, 1}, with_alpha(lighten(r.color, 0.5f), 0.9f), c, s * 0.16f));
}

void glow(const SpriteRecipe& r, PixelCanvas& canvas) {
    const float s = static_cast<float>(canvas.width());
    const Point c{s / 2, s / 2};
    // Fades the recipe's colour to alpha 0 exactly at the edge of the disc, so no rim shows; the
    // two bars after it cross at the centre to form a plus.
    canvas.circle(c, s * 0.5f, radial_gradient(with_alpha(r.color, 0.85f), with_alpha(r.color, 0.0f), c, s * 0.5f));
    const Paint white = solid(r.glyph_color);
    canvas.segment({c.x, c.y - s * 0.18f}, {c.x, c.y + s * 0.18f}, s * 0.09f, white);
    canvas.segment({c.x - s * 0.18f, c.y}, {c.x + s * 0.18f, c.y}, s * 0.09f, white);
}

}  // namespace

Sprite SpriteGenerator::generate(const SpriteRecipe& r) {
    // A rounded box ignores the recipe's size, because a canvas narrower than 80 pixels could not
    // hold both 40-pixel corners. For the other shapes a width of 0 means that no size was given.
    PixelSize size = r.shape == Shape::rounded || r.size.width == 0 ? default_size(r.shape) : r.size;
    PixelCanvas canvas(size.width, size.height);
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    switch (r.shape) {
        // Returns directly because it supplies its own slice values; the other shapes leave the
        // switch and share the return below, with slices of 0.
        case Shape::rounded: return rounded(r, canvas);
        case Shape::gradient:
            canvas.rounded_rect(0, 0, w, h, 0, vertical_gradient(r.color, r.accent ? *r.accent : darken(r.color, 0.15f), 0, h));
            break;
        case Shape::flat: canvas.rounded_rect(0, 0, w, h, 0, solid(r.color)); break;
        case Shape::icon: icon(r, canvas, fonts_); break;
        case Shape::gem: gem(r, canvas); break;
        case Shape::item: item(r, canvas, fonts_); break;
        case Shape::portrait: portrait(r, canvas, fonts_); break;
        case Shape::sword: sword(r, canvas); break;
        case Shape::close: close_button(r, canvas); break;
        case Shape::speaker: speaker(r, canvas); break;
        case Shape::burst: burst(r, canvas); break;
        case Shape::glow: glow(r, canvas); break;
    }
    return {canvas.to_surface(), 0, 0};
}

}  // namespace pq::render
