#pragma once

#include <map>
#include <string_view>

#include "render/font_lookup.hpp"
#include "render/sdl_handles.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// The one typeface the front end draws every text with, opened once per pixel size.
///
/// The face is the file the settings name when it opens, else the font fontconfig finds
/// for the settings' language (a CJK font, so Chinese text never shows empty boxes), else
/// any font with a warning. No font at all is a RenderError: nothing could be read.
class FontLibrary {
public:
    explicit FontLibrary(const FontSettings& settings);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face at `pixel_size`, clamped to the settings' range. Never null.
    TTF_Font* at_size(int pixel_size);

    /// The advance of `text` at `pixel_size` (no wrapping).
    int measure(std::string_view text, int pixel_size);

    /// Whether the face has a glyph for `cp` (tests check the game's texts with it).
    bool has_glyph(char32_t cp);

    const FontFile& file() const { return file_; }

private:
    FontSettings settings_;
    FontFile file_;
    std::map<int, FontPtr> sizes_;
};

}  // namespace pq::render
