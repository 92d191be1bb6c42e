#pragma once

#include <cstdint>
#include <optional>

#include "engine/node.hpp"
#include "engine/placement.hpp"
#include "render/animations.hpp"
#include "render/font_library.hpp"
#include "render/input_controller.hpp"
#include "render/sdl_handles.hpp"
#include "render/settings.hpp"
#include "render/sprite_library.hpp"
#include "render/sprite_textures.hpp"
#include "render/text_cache.hpp"
#include "render/viewport.hpp"

namespace pq::render {

/// What besides the tree shapes a frame; every part is optional.
struct FrameState {
    const Animations* animations = nullptr;
    const InputController* input = nullptr;  ///< focus, caret and composition of the edited field
    std::int64_t frame = 0;                  ///< frame count, for the caret's blink
};

/// Draws a scene tree onto one SDL renderer.
///
/// Nodes are drawn in tree order, parents first, each with its image (sprite tinted by
/// the image colour, cropped from the left by the fill amount), then its text; an input
/// field draws what is typed in place of the text, in the text's style. Opacity
/// multiplies down the tree and a branch at opacity 0 is skipped whole. An image without a sprite on a node with an animator shows its animation set
/// by that name, so battle figures show without art of their own.
class Painter {
public:
    Painter(SDL_Renderer* renderer, FontLibrary& fonts, SpriteLibrary& sprites, const RenderSettings& settings);

    /// Clears the output and draws `root` into it (no present).
    void draw(engine::Node& root, const Viewport& viewport, const FrameState& state = {});
    /// Draws `root` over what is drawn already (no clearing, no present).
    void draw_over(engine::Node& root, const Viewport& viewport, const FrameState& state = {});

    /// Where the caret of the focused field was drawn last frame, for the input method's window.
    std::optional<PixelRect> caret_rect() const { return caret_rect_; }

    TextCache& text_cache() { return texts_; }

private:
    struct NodeFrame;  // one node's drawing context

    void draw_node(const engine::Placement& placement, const Viewport& viewport, const FrameState& state);
    void draw_image(const NodeFrame& f);
    void draw_effect(const NodeFrame& f, Pose pose);
    void draw_text(const NodeFrame& f, const engine::Text& text);
    void draw_input(const NodeFrame& f, const FrameState& state);
    void draw_sprite(const SpriteTexture& sprite, const PixelRect& dest, engine::Color tint, float opacity,
                     float view_scale);
    void set_clip(const PixelRect& clip);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    const RenderSettings& settings_;
    SpriteTextures sprites_;
    TextCache texts_;
    std::optional<PixelRect> caret_rect_;
};

}  // namespace pq::render
