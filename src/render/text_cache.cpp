/*
 * Turns a string and its style into a texture and keeps it for later frames. A lookup builds a
 * byte key from both; on a miss the text is cleaned, split into coloured spans, laid out in lines,
 * drawn run by run onto one RGBA surface, optionally recoloured by row, and uploaded. Each lookup
 * stamps its entry with the current frame number, which the end-of-frame call advances and uses to
 * drop stale entries. A returned pointer therefore holds only until its entry is dropped.
 */
#include "render/text_cache.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/colors.hpp"
#include "render/draw_list.hpp"
#include "render/rich_text.hpp"
#include "render/text_layout.hpp"
#include "render/utf8.hpp"

namespace pq::render {

namespace {

// Every style field that shapes the picture goes into the key; a new one must be added here, or
// labels that look different would share a texture. Colours enter as bytes, the precision they are
// drawn with.
void make_key(std::string& key, std::string_view text, const TextStyle& s) {
    key.assign(text);
    key.push_back('\0');
    const std::uint8_t rgba[] = {to_byte(s.color.r), to_byte(s.color.g), to_byte(s.color.b), to_byte(s.color.a)};
    key.append(reinterpret_cast<const char*>(rgba), sizeof rgba);
    key.append(reinterpret_cast<const char*>(&s.pixel_size), sizeof s.pixel_size);
    key.append(reinterpret_cast<const char*>(&s.wrap_width), sizeof s.wrap_width);
    key.push_back(static_cast<char>(s.align));
    key.push_back(s.rich ? 'r' : 'p');
    if (s.modifier != nullptr) key.append(s.modifier->key());
}

/// Hands the label's pixel rows, bottom up, to the modifier as the vertices of its mesh
/// and paints each row in the colour it is given, keeping the glyphs' coverage.
void modify_mesh(SDL_Surface* label, const engine::MeshModifier& modifier) {
    std::vector<engine::TextVertex> rows(static_cast<std::size_t>(label->h));
    // Surface rows run top down, so y is flipped: in a label 3 pixels high, row 0 gets y 2 and row
    // 2 gets y 0.
    for (int y = 0; y < label->h; ++y) rows[static_cast<std::size_t>(y)].y = static_cast<float>(label->h - 1 - y);
    modifier.ModifyMesh(rows);
    for (int y = 0; y < label->h; ++y) {
        const engine::Color32 c = rows[static_cast<std::size_t>(y)].color;
        auto* row = static_cast<std::uint8_t*>(label->pixels) + static_cast<std::ptrdiff_t>(y) * label->pitch;
        for (int x = 0; x < label->w; ++x) {
            std::uint8_t* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            // The row's alpha scales the coverage: 200 under a row alpha of 128 becomes 100.
            p[3] = static_cast<std::uint8_t>(p[3] * c.a / 255);
        }
    }
}

/// Straight-alpha "over": lays one rendered run onto the label without darkening its edges.
void blend_onto(SDL_Surface* dst, SDL_Surface* src, int left, int top) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = top + y;
        // Runs may reach past the label, for instance when its size was capped, so pixels outside
        // it are skipped.
        if (ty < 0 || ty >= dst->h) continue;
        const auto* s = static_cast<const std::uint8_t*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch;
        auto* d = static_cast<std::uint8_t*>(dst->pixels) + static_cast<std::ptrdiff_t>(ty) * dst->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= dst->w) continue;
            const std::uint8_t* sp = s + x * 4;
            std::uint8_t* dp = d + tx * 4;
            const float sa = sp[3] / 255.0f;
            if (sa <= 0) continue;
            const float da = dp[3] / 255.0f;
            // Dividing by the combined alpha keeps colours unmultiplied: over an empty pixel the
            // source colour comes out unchanged, not mixed with the black beneath. The skip above
            // also keeps this divisor above zero.
            const float out = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                dp[c] = static_cast<std::uint8_t>(std::lround((sp[c] * sa + dp[c] * da * (1 - sa)) / out));
            dp[3] = to_byte(out);
        }
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, const TextCacheSettings& settings)
    : renderer_(renderer), fonts_(fonts), settings_(settings) {}

const RenderedText* TextCache::get(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    make_key(key_, text, style);
    auto it = entries_.find(key_);
    // Rendering finishes before the entry is inserted, so a throw leaves nothing cached and the
    // next lookup tries again.
    if (it == entries_.end()) it = entries_.emplace(key_, render(text, style)).first;
    it->second.last_used = frame_;
    return it->second.drawable ? &it->second.rendered : nullptr;
}

void TextCache::end_frame() {
    ++frame_;
    // With keep_frames at 600 the sweep runs every 60 frames; at frame 1200 it drops labels last
    // used before frame 600. Settings below 20 sweep on each frame.
    if (frame_ % std::max(1, settings_.keep_frames / 10) != 0) return;
    const std::int64_t oldest = frame_ - settings_.keep_frames;
    std::erase_if(entries_, [&](const auto& item) { return item.second.last_used < oldest; });
}

TextCache::Entry TextCache::render(std::string_view text, const TextStyle& style) {
    ++renders_;
    Entry entry;
    const std::string clean = sanitize_utf8(text);
    TTF_Font* font = fonts_.at_size(style.pixel_size);
    const std::vector<RichSpan> spans = style.rich ? parse_rich_text(clean, style.color)
                                                   : std::vector<RichSpan>{{clean, style.color}};
    const TextBlock block = layout_text(spans, static_cast<float>(style.wrap_width),
                                        [&](std::string_view piece) {
                                            return static_cast<float>(fonts_.measure(piece, style.pixel_size));
                                        });
    const bool has_ink = std::any_of(block.lines.begin(), block.lines.end(), [](const TextLine& l) { return !l.pieces.empty(); });
    // The blank entry is cached too, so get() answers null for this text without laying it out
    // again.
    if (!has_ink) return entry;

    const int line_height = std::max(1, TTF_FontLineSkip(font));
    const int limit = std::max(1, settings_.max_label_pixels);
    // A wrapping label takes the full wrap width, so its alignment is relative to that and not to
    // its longest line.
    const int natural_width = style.wrap_width > 0 ? style.wrap_width : static_cast<int>(std::ceil(block.width));
    const int width = std::clamp(natural_width, 1, limit);
    // Lines beyond the limit are left out: a limit of 100 with 30-pixel lines keeps 3. At least
    // one line stays, even if taller than the limit.
    const std::size_t lines = std::min(block.lines.size(), static_cast<std::size_t>(std::max(1, limit / line_height)));
    const int height = line_height * static_cast<int>(lines);
    SurfacePtr label = make_rgba_surface(width, height);
    SDL_LockSurface(label.get());
    for (std::size_t i = 0; i < lines; ++i) {
        const TextLine& line = block.lines[i];
        float start = 0;
        // In a label 200 wide, a line of 120 starts at 40 when centred and at 80 when
        // right-aligned.
        if (style.align == engine::TextAlign::center) start = (static_cast<float>(width) - line.width) / 2;
        if (style.align == engine::TextAlign::right) start = static_cast<float>(width) - line.width;
        for (const TextPiece& piece : line.pieces) {
            const SDL_Color color{to_byte(piece.color.r), to_byte(piece.color.g), to_byte(piece.color.b), to_byte(piece.color.a)};
            SurfacePtr run(TTF_RenderUTF8_Blended(font, piece.text.c_str(), color));
            if (!run) continue;  // only spaces: nothing to draw
            // blend_onto() reads four bytes per pixel in R, G, B, A order, so the run is converted
            // to that format first.
            SurfacePtr rgba(SDL_ConvertSurfaceFormat(run.get(), SDL_PIXELFORMAT_RGBA32, 0));
            if (!rgba) continue;
            SDL_LockSurface(rgba.get());
            blend_onto(label.get(), rgba.get(), static_cast<int>(std::lround(start + piece.x)),
                       static_cast<int>(i) * line_height);
            SDL_UnlockSurface(rgba.get());
        }
    }
    if (style.modifier != nullptr) modify_mesh(label.get(), *style.modifier);
    SDL_UnlockSurface(label.get());

    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, label.get()));
    if (!texture) throw RenderError("cannot make a texture for a label");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    entry.rendered = {std::move(texture), width, height, new_picture_id()};
    entry.drawable = true;
    return entry;
}

}  // namespace pq::render
