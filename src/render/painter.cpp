/*
 * Turns a node tree into a flat list of draw items, back to front, that a canvas can compare and
 * paint later. Recording walks the scene and then the overlay; a node adds its image, then any
 * effect, then its text or input field. Items go through one shared output pointer, which is set
 * only while recording and is switched to a side list while a fading panel is collected. Positions
 * are converted from canvas units to output pixels before items are built.
 */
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

/// Which of its source's steps an item is.
enum Part : std::uint8_t { letterbox, canvas, image, effect, text, composition, caret, layer };

/// A panel part-way through a fade, over an opaque backing of its own: drawn as one layer.
bool fades_as_layer(const engine::Node& node) {
    // A tint alpha of 1 says nothing about the sprite's own pixels, so this is a first test;
    // record_tree still checks the recorded picture. At opacity 1 no layer is needed, and a panel
    // without children has nothing to gather.
    return node.group && node.group->opacity > 0 && node.group->opacity < 1 && node.image &&
           node.image->color.a >= 1 && !node.children().empty();
}

// A node counts as inside itself, and the walk up the parents ends with false at the root.
bool inside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node != nullptr; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

// With k = 1.12 a 100 pixel wide box becomes 112 wide and starts 6 pixels further left, so its
// centre stays put.
PixelRect scaled_about_centre(const PixelRect& r, float k) {
    return {r.x + r.w * (1 - k) / 2, r.y + r.h * (1 - k) / 2, r.w * k, r.h * k};
}

SDL_Color to_sdl(Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

}  // namespace

/// A node as it is drawn this frame: where, how opaque, clipped to what.
struct Painter::NodeFrame {
    // Held by reference, so a NodeFrame must not outlive the record_node call that builds it.
    const engine::Placement& placement;
    PixelRect box;   // after the node's animation
    PixelRect clip;  // output pixels it may touch
    float view_scale;
    float opacity;
};

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts, SpriteLibrary& sprites, const RenderSettings& settings)
    : fonts_(fonts), settings_(settings), sprites_(renderer, sprites, settings.frame),
      texts_(renderer, fonts, settings.text_cache), fade_(renderer) {}

DrawList Painter::record(engine::Node* root, engine::Node* overlay, const Viewport& viewport, const FrameState& state) {
    DrawList list;
    list.reserve(recorded_last_);
    out_ = &list;
    caret_rect_.reset();
    const PixelRect output{0, 0, static_cast<float>(viewport.output_width()), static_cast<float>(viewport.output_height())};
    // The background fills belong to no node, so the painter itself is their source: it is the
    // same from frame to frame, and the part tells the two apart.
    add_fill(this, Part::letterbox, output, output, letterbox_color, SDL_BLENDMODE_NONE);
    add_fill(this, Part::canvas, viewport.canvas_rect(), output, canvas_color, SDL_BLENDMODE_NONE);  // opaque: no blending
    if (root != nullptr) record_tree(*root, viewport, state);
    if (overlay != nullptr) record_tree(*overlay, viewport, state);
    texts_.end_frame();
    sprites_.end_frame();
    // The list is a local about to be returned, so the pointer must not survive the call.
    out_ = nullptr;
    recorded_last_ = list.size();
    return list;
}

void Painter::record_tree(engine::Node& root, const Viewport& viewport, const FrameState& state) {
    // A fading panel's items go to a list of their own at full opacity, shown as one layer.
    DrawList* const frame = out_;
    // Non-null while a layer is open. Nested fading panels then open no layer of their own; their
    // opacity goes into the items of the outer one.
    const engine::Node* layer_root = nullptr;
    float layer_opacity = 1;
    DrawList layer_items;
    const auto close_layer = [&] {
        if (layer_root == nullptr) return;
        // Output goes back to the frame list before the layer is pushed, so the layer takes the
        // panel's place in the drawing order.
        out_ = frame;
        out_->push_back(fade_.compose(layer_items, {viewport.output_width(), viewport.output_height()},
                                      to_byte(layer_opacity), layer_root, Part::layer));
        layer_root = nullptr;
    };
    // Hidden branches are neither drawn nor laid out: the walk places a container's
    // children only after it has visited the container.
    engine::for_each_visible(root, [&](const engine::Placement& p) {
        engine::arrange_children(*p.node);
        // Closing comes before this node is recorded, otherwise the node would end up beneath the
        // panel it follows.
        if (layer_root != nullptr && !inside(p.node, layer_root)) close_layer();
        if (layer_root == nullptr && fades_as_layer(*p.node)) {
            // Only over an opaque backing is the layer exact (see FadeLayer): the panel's
            // own picture, drawn first, must be one.
            layer_items.clear();
            // A trial recording of the panel alone. If its first item is not opaque the trial is
            // dropped, and the code further down records the panel again at its real opacity
            // straight into the frame.
            out_ = &layer_items;
            engine::Placement whole = p;
            whole.opacity = 1;
            record_node(whole, viewport, state);
            out_ = frame;
            // The list is empty when the panel is clipped away or has no sprite. When just its
            // text was recorded, the front item is a label, which is never marked opaque, so that
            // case is refused too.
            if (!layer_items.empty() && layer_items.front().opaque) {
                layer_root = p.node;
                layer_opacity = p.opacity;
                out_ = &layer_items;
                return;
            }
        }
        if (layer_root == nullptr) {
            record_node(p, viewport, state);
            return;
        }
        engine::Placement in_layer = p;
        // Divides out the opacity the whole layer is copied with. For a panel at 0.5 and a child
        // placed at 0.25, the child is painted at 0.5 and the copy brings it back to 0.25.
        in_layer.opacity = std::min(1.0f, p.opacity / layer_opacity);
        record_node(in_layer, viewport, state);
    });
    // A panel visited last has no later node to close its layer.
    close_layer();
}

void Painter::record_node(const engine::Placement& p, const Viewport& viewport, const FrameState& state) {
    const engine::Node& node = *p.node;
    if (!node.image && !node.text && !node.input) return;
    // Intersecting with the canvas keeps nodes out of the letterbox bars.
    const PixelRect clip = viewport.to_pixels(p.clip).intersect(viewport.canvas_rect());
    if (clip.empty()) return;

    PixelRect box = viewport.to_pixels(p.box);
    const Pose pose = state.animations != nullptr && node.animator ? state.animations->pose(node) : Pose{};
    // Zero at progress 0 and 1 and one at 0.5, so a lunge or pulse ends where and as large as it
    // began.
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
    if (node.image) add_image(f);
    if (pose.motion == Motion::flash || pose.motion == Motion::glow) add_effect(f, pose);
    // An input field replaces the node's plain text: add_input takes colour, size and alignment
    // from that text but shows the field's content.
    if (node.input)
        add_input(f, state);
    else if (node.text)
        add_text(f, *node.text);
}

void Painter::add_image(const NodeFrame& f) {
    const engine::Node& node = *f.placement.node;
    const engine::Image& image = *node.image;
    const std::string& name = image.sprite.empty() && node.animator ? node.animator->set_name : image.sprite;
    if (name.empty() || image.fill_amount <= 0 || f.box.empty() || f.box.intersect(f.clip).empty()) return;
    PixelRect clip = f.clip;
    // A partial fill cuts the clip and leaves the destination whole, so the picture is not
    // squeezed: at 0.25 a 200 pixel wide box shows its left 50 pixels.
    if (image.fill_amount < 1) clip = clip.intersect({f.box.x, f.box.y, f.box.w * image.fill_amount, f.box.h});
    if (clip.empty()) return;
    add_sprite(f, name, f.box, clip, image.color, f.view_scale * f.placement.scale.x, Part::image);
}

void Painter::add_sprite(const NodeFrame& f, std::string_view name, const PixelRect& dest, const PixelRect& clip,
                         Color tint, float border_scale, std::uint8_t part) {
    // Opacity travels in the item's colour while the tint is part of the sprite request, so a fade
    // asks for the same sprite with a different item alpha.
    const std::uint8_t alpha = to_byte(f.opacity);
    if (alpha == 0 || to_byte(tint.a) == 0) return;  // a see-through copy draws nothing
    const SDL_Rect at = truncated(dest);  // where the renderer would have put the fractional rectangle
    const SizedSprite* sprite = sprites_.get(name, at.w, at.h, border_scale, to_sdl(tint));
    if (sprite == nullptr) return;
    const bool opaque = sprite->opaque && alpha == 255;
    out_->push_back({sprite->texture, sprite->picture, at, touched_pixels(clip), {255, 255, 255, alpha},
                     opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, opaque, f.placement.node, part});
}

void Painter::add_label(const NodeFrame& f, const RenderedText& label, const SDL_Rect& dest, const PixelRect& clip,
                        std::uint8_t part) {
    if (to_byte(f.opacity) == 0) return;
    out_->push_back({label.texture.get(), label.picture, dest, touched_pixels(clip), {255, 255, 255, to_byte(f.opacity)},
                     SDL_BLENDMODE_BLEND, false, f.placement.node, part});
}

void Painter::add_fill(const void* source, std::uint8_t part, const PixelRect& rect, const PixelRect& clip, Color color,
                       SDL_BlendMode blend) {
    const SDL_Color c = to_sdl(color);
    // Only a blended fill can be dropped at alpha 0; an unblended one still overwrites the pixels
    // beneath, which is also why it counts as opaque whatever its alpha.
    if (blend == SDL_BLENDMODE_BLEND && c.a == 0) return;
    out_->push_back({nullptr, 0, truncated(rect), touched_pixels(clip), c, blend,
                     blend == SDL_BLENDMODE_NONE || c.a == 255, source, part});
}

void Painter::add_effect(const NodeFrame& f, Pose pose) {
    const AnimationSettings& a = settings_.animation;
    const float t = pose.progress;
    const float least = effect_min_canvas * f.view_scale;
    PixelRect box = f.box;
    // The effect is a square around the node's centre. A 40 by 60 box at view scale 1 gets side
    // 160, moving its corner 60 left and 50 up.
    const float side = std::max({box.w, box.h, least});
    box = {box.x + (box.w - side) / 2, box.y + (box.h - side) / 2, side, side};
    float alpha = 0;
    if (pose.motion == Motion::flash) {
        box = scaled_about_centre(box, 0.8f + 0.6f * t);
        // Full strength for the first quarter, then a straight fade that starts at 1 without a
        // jump: 0.5 at t = 0.625 and 0 at t = 1.
        alpha = t < 0.25f ? 1.0f : (1 - t) / 0.75f;
    } else {
        box = scaled_about_centre(box, 1 + 0.25f * t);
        box.y -= 50.0f * t * f.view_scale;  // the glow rises
        alpha = std::sin(std::numbers::pi_v<float> * t);
    }
    // Clipped to the node's clip and not its box, since the burst is meant to reach past the box.
    add_sprite(f, pose.motion == Motion::flash ? a.hit_sprite : a.heal_sprite, box, f.clip, Color{1, 1, 1, alpha},
               f.view_scale, Part::effect);
}

void Painter::add_text(const NodeFrame& f, const engine::Text& text) {
    const int pixel_size = static_cast<int>(std::lround(static_cast<float>(text.font_size) * f.view_scale * f.placement.scale.y));
    if (pixel_size <= 0 || text.text.empty()) return;
    // Rounded down so that wrapped lines stay within the box: 200.7 gives 200. A box under one
    // pixel wide gives 0, which means no wrapping.
    const int wrap = f.box.w >= 1 ? static_cast<int>(std::floor(f.box.w)) : 0;
    const RenderedText* label =
        texts_.get(text.text, {text.color, pixel_size, wrap, text.align, true, text.mesh_modifier.get()});
    if (label == nullptr) return;
    float x = f.box.x;
    // Without a wrap width there is nothing to align lines within, so the finished label is
    // positioned against the box here.
    if (wrap == 0) {
        if (text.align == engine::TextAlign::center) x = f.box.x + (f.box.w - static_cast<float>(label->width)) / 2;
        if (text.align == engine::TextAlign::right) x = f.box.x + f.box.w - static_cast<float>(label->width);
    }
    // A label taller than the box gives a negative difference and overhangs equally above and
    // below.
    const float y = f.box.y + (f.box.h - static_cast<float>(label->height)) / 2;
    const PixelRect dest{std::round(x), std::round(y), static_cast<float>(label->width), static_cast<float>(label->height)};
    if (dest.intersect(f.clip).empty()) return;  // scrolled out of view
    add_label(f, *label, truncated(dest), f.clip, Part::text);
}

void Painter::add_input(const NodeFrame& f, const FrameState& state) {
    const engine::Node& node = *f.placement.node;
    const engine::InputField& field = *node.input;
    const Color base = node.text ? node.text->color : default_input_color;
    const int font_size = node.text ? node.text->font_size : default_input_font_size;
    const engine::TextAlign align = node.text ? node.text->align : engine::TextAlign::left;
    const int pixel_size = static_cast<int>(std::lround(static_cast<float>(font_size) * f.view_scale * f.placement.scale.y));
    if (pixel_size <= 0) return;

    const bool focused = state.input != nullptr && state.input->focused() == &node;
    // The conditional yields a temporary string in both cases; binding it to a const reference
    // keeps it alive to the end of the function.
    const std::string& composing = focused ? state.input->composition() : std::string();
    // The field's text may have become shorter than the stored caret offset, and substr throws
    // when its start lies past the end. Without focus the caret counts as at the end, so all the
    // text falls before it.
    const std::size_t caret = focused ? std::min(state.input->caret(), field.text.size()) : field.text.size();

    // What shows: the text (dots for a password) with the composition at the caret.
    auto shown = [&](std::string_view part) {
        // One dot per code point, not per byte, so the measured caret position agrees with the
        // dots on screen.
        if (!field.password) return std::string(part);
        std::string dots;
        for (std::size_t i = code_point_count(part); i > 0; --i) append_utf8(dots, password_dot);
        return dots;
    };
    const std::string typed_before = shown(std::string_view(field.text).substr(0, caret));
    const std::string before = typed_before + composing;
    const std::string display = before + shown(std::string_view(field.text).substr(caret));
    // Composed text counts as content, so the placeholder goes away as soon as a composition
    // starts.
    const bool placeholder = display.empty();
    const std::string& content = placeholder ? field.placeholder : display;
    const Color color = placeholder ? Color{base.r, base.g, base.b, base.a * placeholder_alpha} : base;

    // At 36 pixels the padding is 14.4 on each side. A box narrower than both paddings gets an
    // inner width of 0, not a negative one.
    const float pad = std::max(2.0f, input_padding * static_cast<float>(pixel_size));
    const PixelRect inner{f.box.x + pad, f.box.y, std::max(0.0f, f.box.w - 2 * pad), f.box.h};
    const PixelRect clip = f.clip.intersect(f.box);
    if (clip.empty()) return;

    const RenderedText* label = content.empty() ? nullptr : texts_.get(content, {color, pixel_size, 0, align, false});
    const float text_width = label != nullptr ? static_cast<float>(label->width) : 0.0f;
    // Only the focused field has a caret, so only it measures where the caret falls.
    const float caret_x = placeholder || !focused ? 0.0f : static_cast<float>(fonts_.measure(before, pixel_size));
    float x = inner.x;
    if (text_width <= inner.w) {
        if (align == engine::TextAlign::center) x = inner.x + (inner.w - text_width) / 2;
        if (align == engine::TextAlign::right) x = inner.x + inner.w - text_width;
    } else if (focused) {
        // With 100 pixels of room and the caret at 130 the text moves 30 left, putting the caret
        // at the right edge; at 60 it does not move. Unfocused long text shows its beginning.
        x = inner.x - std::max(0.0f, caret_x - inner.w);  // keep the caret in view
    }
    // Taken from the font and not the label, so the row and caret keep their place when the field
    // is empty.
    const int line_height = TTF_FontLineSkip(fonts_.at_size(pixel_size));
    const float y = f.box.y + (f.box.h - static_cast<float>(line_height)) / 2;
    if (label != nullptr)
        add_label(f, *label, truncated({std::round(x), std::round(y), text_width, static_cast<float>(label->height)}),
                  clip, Part::text);
    if (!focused) return;

    const float caret_left = placeholder ? x : x + caret_x;
    const PixelRect caret_box{std::round(caret_left), y + line_height * 0.1f, std::max(2.0f, pixel_size / 16.0f),
                              line_height * 0.8f};
    // Stored before the blink test, so the caret's place is known in the hidden phase as well.
    caret_rect_ = caret_box;
    // Fills get no separate opacity as sprites and labels do, so it is multiplied into the colour
    // here.
    const Color ink{base.r, base.g, base.b, base.a * f.opacity};
    if (!composing.empty()) {
        // The underline runs from the end of the typed text to the caret, which sits after the
        // composition.
        const float start = x + static_cast<float>(fonts_.measure(typed_before, pixel_size));
        add_fill(&node, Part::composition,
                 {start, y + line_height * 0.92f, caret_left - start, std::max(1.0f, pixel_size / 20.0f)}, clip, ink,
                 SDL_BLENDMODE_BLEND);
    }
    // At least 1, because the frame number is divided by it. With 30, frames 0 to 29 show the
    // caret and 30 to 59 hide it.
    const int blink = std::max(1, settings_.input.caret_blink_frames);
    if ((state.frame / blink) % 2 == 0) add_fill(&node, Part::caret, caret_box, clip, ink, SDL_BLENDMODE_BLEND);
}

}  // namespace pq::render
