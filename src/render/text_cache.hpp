#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/color.hpp"
#include "engine/components.hpp"
#include "render/font_library.hpp"
#include "render/sdl_handles.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// How a label is set: its base colour, size and wrapping, all in output pixels.
struct TextStyle {
    engine::Color color;
    int pixel_size = 16;
    int wrap_width = 0;  ///< 0: one line per "\n", no wrapping
    engine::TextAlign align = engine::TextAlign::center;
    bool rich = true;    ///< read colour tags; off for what the player types, which shows as typed
    const engine::MeshModifier* modifier = nullptr;  ///< recolours the set label, a pixel row a vertex
};

/// A label set into a texture: lines aligned inside `width` (the wrap width when wrapping).
struct RenderedText {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t picture = 0;  ///< see DrawItem::picture
};

/// Rendered labels kept by their text and style, so a steady frame renders no text at
/// all; a label unused for the configured number of frames is dropped (looked for every
/// tenth of that, so a steady frame does not visit every label).
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, const TextCacheSettings& settings);

    /// The label as a texture, or null when it has nothing to draw.
    const RenderedText* get(std::string_view text, const TextStyle& style);

    /// Ends a frame: forgets labels that have not been drawn for a while.
    void end_frame();

    std::size_t size() const { return entries_.size(); }
    /// How many labels were set so far (each cache miss sets one).
    std::uint64_t renders() const { return renders_; }

private:
    struct Entry {
        RenderedText rendered;
        bool drawable = false;
        std::int64_t last_used = 0;
    };

    Entry render(std::string_view text, const TextStyle& style);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextCacheSettings settings_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // the key being looked up, kept to reuse its memory
    std::int64_t frame_ = 0;
    std::uint64_t renders_ = 0;
};

}  // namespace pq::render
