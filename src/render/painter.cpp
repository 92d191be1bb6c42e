#include "render/painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/layout.hpp"
#include "render/colors.hpp"
#include "render/utf8.hpp"

namespace pq::render {

using engine::Color;

namespace {

constexpr Color letterbox_color{0.07f, 0.08f, 0.11f, 1};
constexpr Color canvas_color{0.95f, 0.96f, 0.97f, 1};
constexpr Color default_input_color{0.2f, 0.2f, 0.2f, 1};
constexpr int default_input_font_size = 36;
constexpr float placeholder_alpha = 0.45f;
constexpr float input_padding = 0.4f;       // of the font size, each side
constexpr float effect_min_canvas = 160.0f;  // an unsized effect layer still shows its burst
constexpr char32_t password_dot = U'●';

SDL_Rect to_sdl(const PixelRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_FRect to_sdl_f(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

PixelRect scaled_about_centre(const PixelRect& r, float k) {
    return {r.x + r.w * (1 - k) / 2, r.y + r.h * (1 - k) / 2, r.w * k, r.h * k};
}

void fill_rect(SDL_Renderer* renderer, const PixelRect& rect, Color c) {
    SDL_SetRenderDrawColor(renderer, to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
    const SDL_FRect r = to_sdl_f(rect);
    SDL_RenderFillRectF(renderer, &r);
}

}  // namespace

/// A node as it is drawn this frame: where, how opaque, clipped to what.
struct Painter::NodeFrame {
    const engine::Placement& placement;
    PixelRect box;   // after the node's animation
    PixelRect clip;  // output pixels it may touch
    float view_scale;
    float opacity;
};

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts, SpriteLibrary& sprites, const RenderSettings& settings)
    : renderer_(renderer), fonts_(fonts), settings_(settings), sprites_(renderer, sprites),
      texts_(renderer, fonts, settings.text_cache) {}

void Painter::set_clip(const PixelRect& clip) {
    const SDL_Rect r = to_sdl(clip);
    SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::draw(engine::Node& root, const Viewport& viewport, const FrameState& state) {
    caret_rect_.reset();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, to_byte(letterbox_color.r), to_byte(letterbox_color.g), to_byte(letterbox_color.b), 255);
    SDL_RenderClear(renderer_);
    fill_rect(renderer_, viewport.canvas_rect(), canvas_color);
    draw_over(root, viewport, state);
    texts_.end_frame();
}

void Painter::draw_over(engine::Node& root, const Viewport& viewport, const FrameState& state) {
    engine::arrange(root);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    engine::for_each_visible(root, [&](const engine::Placement& p) { draw_node(p, viewport, state); });
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::draw_node(const engine::Placement& p, const Viewport& viewport, const FrameState& state) {
    const engine::Node& node = *p.node;
    if (!node.image && !node.text && !node.input) return;
    const PixelRect clip = viewport.to_pixels(p.clip).intersect(viewport.canvas_rect());
    if (clip.empty()) return;

    PixelRect box = viewport.to_pixels(p.box);
    const Pose pose = state.animations != nullptr && node.animator ? state.animations->pose(node) : Pose{};
    const float wave = std::sin(std::numbers::pi_v<float> * pose.progress);
    if (pose.motion == Motion::lunge) {
        // Towards the other side of the field: figures on the right move left.
        const float direction = p.box.centre.x > 0 ? -1.0f : 1.0f;
        box.x += direction * settings_.animation.lunge_distance * wave * viewport.scale();
        box = scaled_about_centre(box, 1 + 0.06f * wave);
    } else if (pose.motion == Motion::pulse) {
        box = scaled_about_centre(box, 1 + 0.12f * wave);
    }

    const NodeFrame f{p, box, clip, viewport.scale(), p.opacity};
    if (node.image) draw_image(f);
    if (pose.motion == Motion::flash || pose.motion == Motion::glow) draw_effect(f, pose);
    if (node.input)
        draw_input(f, state);
    else if (node.text)
        draw_text(f, *node.text);
}

void Painter::draw_image(const NodeFrame& f) {
    const engine::Node& node = *f.placement.node;
    const engine::Image& image = *node.image;
    const std::string& name = image.sprite.empty() && node.animator ? node.animator->set_name : image.sprite;
    if (name.empty() || image.fill_amount <= 0 || f.box.empty() || f.box.intersect(f.clip).empty()) return;
    const SpriteTexture* sprite = sprites_.get(name);
    if (sprite == nullptr) return;
    PixelRect clip = f.clip;
    if (image.fill_amount < 1) clip = clip.intersect({f.box.x, f.box.y, f.box.w * image.fill_amount, f.box.h});
    if (clip.empty()) return;
    set_clip(clip);
    draw_sprite(*sprite, f.box, image.color, f.opacity, f.view_scale * f.placement.scale.x);
}

void Painter::draw_sprite(const SpriteTexture& sprite, const PixelRect& dest, Color tint, float opacity,
                          float view_scale) {
    SDL_Texture* texture = sprite.texture.get();
    SDL_SetTextureColorMod(texture, to_byte(tint.r), to_byte(tint.g), to_byte(tint.b));
    const std::uint8_t alpha = to_byte(tint.a * opacity);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, sprite.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (sprite.slice_pixels <= 0) {
        const SDL_FRect d = to_sdl_f(dest);
        SDL_RenderCopyF(renderer_, texture, nullptr, &d);
        return;
    }
    // Nine slices: corners keep their drawn size, edges stretch one way, the middle both.
    const float inset = std::min({sprite.slice_canvas * view_scale, dest.w / 2, dest.h / 2});
    const int s = sprite.slice_pixels;
    const int src_x[] = {0, s, sprite.width - s, sprite.width};
    const int src_y[] = {0, s, sprite.height - s, sprite.height};
    const float dst_x[] = {dest.x, dest.x + inset, dest.x + dest.w - inset, dest.x + dest.w};
    const float dst_y[] = {dest.y, dest.y + inset, dest.y + dest.h - inset, dest.y + dest.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{src_x[col], src_y[row], src_x[col + 1] - src_x[col], src_y[row + 1] - src_y[row]};
            const SDL_FRect dst{dst_x[col], dst_y[row], dst_x[col + 1] - dst_x[col], dst_y[row + 1] - dst_y[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
    }
}

void Painter::draw_effect(const NodeFrame& f, Pose pose) {
    const AnimationSettings& a = settings_.animation;
    const SpriteTexture* sprite = sprites_.get(pose.motion == Motion::flash ? a.hit_sprite : a.heal_sprite);
    if (sprite == nullptr) return;
    const float t = pose.progress;
    const float least = effect_min_canvas * f.view_scale;
    PixelRect box = f.box;
    const float side = std::max({box.w, box.h, least});
    box = {box.x + (box.w - side) / 2, box.y + (box.h - side) / 2, side, side};
    float alpha = 0;
    if (pose.motion == Motion::flash) {
        box = scaled_about_centre(box, 0.8f + 0.6f * t);
        alpha = t < 0.25f ? 1.0f : (1 - t) / 0.75f;
    } else {
        box = scaled_about_centre(box, 1 + 0.25f * t);
        box.y -= 50.0f * t * f.view_scale;  // the glow rises
        alpha = std::sin(std::numbers::pi_v<float> * t);
    }
    set_clip(f.clip);
    draw_sprite(*sprite, box, Color{1, 1, 1, alpha}, f.opacity, f.view_scale);
}

void Painter::draw_text(const NodeFrame& f, const engine::Text& text) {
    const int pixel_size = static_cast<int>(std::lround(static_cast<float>(text.font_size) * f.view_scale * f.placement.scale.y));
    if (pixel_size <= 0 || text.text.empty()) return;
    const int wrap = f.box.w >= 1 ? static_cast<int>(std::floor(f.box.w)) : 0;
    const RenderedText* label =
        texts_.get(text.text, {text.color, pixel_size, wrap, text.align, true, text.mesh_modifier.get()});
    if (label == nullptr) return;
    float x = f.box.x;
    if (wrap == 0) {
        if (text.align == engine::TextAlign::center) x = f.box.x + (f.box.w - static_cast<float>(label->width)) / 2;
        if (text.align == engine::TextAlign::right) x = f.box.x + f.box.w - static_cast<float>(label->width);
    }
    const float y = f.box.y + (f.box.h - static_cast<float>(label->height)) / 2;
    const PixelRect dest{std::round(x), std::round(y), static_cast<float>(label->width), static_cast<float>(label->height)};
    if (dest.intersect(f.clip).empty()) return;  // scrolled out of view
    set_clip(f.clip);
    SDL_SetTextureAlphaMod(label->texture.get(), to_byte(f.opacity));
    const SDL_FRect d = to_sdl_f(dest);
    SDL_RenderCopyF(renderer_, label->texture.get(), nullptr, &d);
}

void Painter::draw_input(const NodeFrame& f, const FrameState& state) {
    const engine::Node& node = *f.placement.node;
    const engine::InputField& field = *node.input;
    const Color base = node.text ? node.text->color : default_input_color;
    const int font_size = node.text ? node.text->font_size : default_input_font_size;
    const engine::TextAlign align = node.text ? node.text->align : engine::TextAlign::left;
    const int pixel_size = static_cast<int>(std::lround(static_cast<float>(font_size) * f.view_scale * f.placement.scale.y));
    if (pixel_size <= 0) return;

    const bool focused = state.input != nullptr && state.input->focused() == &node;
    const std::string& composing = focused ? state.input->composition() : std::string();
    const std::size_t caret = focused ? std::min(state.input->caret(), field.text.size()) : field.text.size();

    // What shows: the text (dots for a password) with the composition at the caret.
    auto shown = [&](std::string_view part) {
        if (!field.password) return std::string(part);
        std::string dots;
        for (std::size_t i = code_point_count(part); i > 0; --i) append_utf8(dots, password_dot);
        return dots;
    };
    const std::string typed_before = shown(std::string_view(field.text).substr(0, caret));
    const std::string before = typed_before + composing;
    const std::string display = before + shown(std::string_view(field.text).substr(caret));
    const bool placeholder = display.empty();
    const std::string& content = placeholder ? field.placeholder : display;
    const Color color = placeholder ? Color{base.r, base.g, base.b, base.a * placeholder_alpha} : base;

    const float pad = std::max(2.0f, input_padding * static_cast<float>(pixel_size));
    const PixelRect inner{f.box.x + pad, f.box.y, std::max(0.0f, f.box.w - 2 * pad), f.box.h};
    const PixelRect clip = f.clip.intersect(f.box);
    if (clip.empty()) return;
    set_clip(clip);

    const RenderedText* label = content.empty() ? nullptr : texts_.get(content, {color, pixel_size, 0, align, false});
    const float text_width = label != nullptr ? static_cast<float>(label->width) : 0.0f;
    // Only the focused field has a caret, so only it measures where the caret falls.
    const float caret_x = placeholder || !focused ? 0.0f : static_cast<float>(fonts_.measure(before, pixel_size));
    float x = inner.x;
    if (text_width <= inner.w) {
        if (align == engine::TextAlign::center) x = inner.x + (inner.w - text_width) / 2;
        if (align == engine::TextAlign::right) x = inner.x + inner.w - text_width;
    } else if (focused) {
        x = inner.x - std::max(0.0f, caret_x - inner.w);  // keep the caret in view
    }
    const int line_height = TTF_FontLineSkip(fonts_.at_size(pixel_size));
    const float y = f.box.y + (f.box.h - static_cast<float>(line_height)) / 2;
    if (label != nullptr) {
        SDL_SetTextureAlphaMod(label->texture.get(), to_byte(f.opacity));
        const SDL_FRect d{std::round(x), std::round(y), text_width, static_cast<float>(label->height)};
        SDL_RenderCopyF(renderer_, label->texture.get(), nullptr, &d);
    }
    if (!focused) return;

    const float caret_left = placeholder ? x : x + caret_x;
    const PixelRect caret_box{std::round(caret_left), y + line_height * 0.1f, std::max(2.0f, pixel_size / 16.0f),
                              line_height * 0.8f};
    caret_rect_ = caret_box;
    if (!composing.empty()) {
        const float start = x + static_cast<float>(fonts_.measure(typed_before, pixel_size));
        fill_rect(renderer_, {start, y + line_height * 0.92f, caret_left - start, std::max(1.0f, pixel_size / 20.0f)},
                  Color{base.r, base.g, base.b, base.a * f.opacity});
    }
    const int blink = std::max(1, settings_.input.caret_blink_frames);
    if ((state.frame / blink) % 2 == 0) fill_rect(renderer_, caret_box, Color{base.r, base.g, base.b, base.a * f.opacity});
}

}  // namespace pq::render
