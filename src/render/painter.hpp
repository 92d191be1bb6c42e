#pragma once

#include <cstdint>
#include <optional>

#include "engine/node.hpp"
#include "engine/placement.hpp"
#include "render/animations.hpp"
#include "render/draw_list.hpp"
#include "render/fade_layer.hpp"
#include "render/font_library.hpp"
#include "render/input_controller.hpp"
#include "render/sdl_handles.hpp"
#include "render/settings.hpp"
#include "render/sized_sprites.hpp"
#include "render/sprite_library.hpp"
#include "render/text_cache.hpp"
#include "render/viewport.hpp"

namespace pq::render {

/// What besides the tree shapes a frame; every part is optional.
struct FrameState {
    const Animations* animations = nullptr;
    const InputController* input = nullptr;  ///< focus, caret and composition of the edited field
    std::int64_t frame = 0;                  ///< frame count, for the caret's blink
};

/// Turns scene trees into the list of what a frame draws, for one SDL renderer (whose
/// textures the list uses).
///
/// Nodes are drawn in tree order, parents first, each with its image (sprite tinted by
/// the image colour, cropped from the left by the fill amount), then its text; an input
/// field draws what is typed in place of the text, in the text's style. Opacity
/// multiplies down the tree and a branch at opacity 0 is skipped whole. An image without
/// a sprite on a node with an animator shows its animation set by that name, so battle
/// figures show without art of their own.
class Painter {
public:
    Painter(SDL_Renderer* renderer, FontLibrary& fonts, SpriteLibrary& sprites, const RenderSettings& settings);

    /// A frame of `root` (null: an empty canvas) with `overlay` (optional) drawn over it:
    /// the letterbox, the canvas, then each tree.
    DrawList record(engine::Node* root, engine::Node* overlay, const Viewport& viewport, const FrameState& state = {});

    /// Where the caret of the focused field was drawn last frame, for the input method's window.
    std::optional<PixelRect> caret_rect() const { return caret_rect_; }

    TextCache& text_cache() { return texts_; }
    SizedSprites& sprites() { return sprites_; }
    const FadeLayer& fade_layer() const { return fade_; }

private:
    struct NodeFrame;  // one node's drawing context

    void record_tree(engine::Node& root, const Viewport& viewport, const FrameState& state);
    void record_node(const engine::Placement& placement, const Viewport& viewport, const FrameState& state);
    void add_image(const NodeFrame& f);
    void add_effect(const NodeFrame& f, Pose pose);
    void add_text(const NodeFrame& f, const engine::Text& text);
    void add_input(const NodeFrame& f, const FrameState& state);
    void add_sprite(const NodeFrame& f, std::string_view name, const PixelRect& dest, const PixelRect& clip,
                    engine::Color tint, float border_scale, std::uint8_t part);
    void add_label(const NodeFrame& f, const RenderedText& label, const SDL_Rect& dest, const PixelRect& clip,
                   std::uint8_t part);
    void add_fill(const void* source, std::uint8_t part, const PixelRect& rect, const PixelRect& clip,
                  engine::Color color, SDL_BlendMode blend);

    FontLibrary& fonts_;
    const RenderSettings& settings_;
    SizedSprites sprites_;
    TextCache texts_;
    FadeLayer fade_;
    std::optional<PixelRect> caret_rect_;
    DrawList* out_ = nullptr;  // the list being recorded
    std::size_t recorded_last_ = 0;
};

}  // namespace pq::render
