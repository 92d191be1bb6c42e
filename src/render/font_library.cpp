/*
 * Settles on one font file at construction and then opens that file lazily, once for each pixel
 * size asked for. Candidates are probed by really opening them, so a file that exists but does not
 * load is passed over. The measuring and glyph calls go through at_size and so share its cache and
 * its clamping.
 */
#include "render/font_library.hpp"

#include <algorithm>
#include <string>

#include "engine/log.hpp"

namespace pq::render {

namespace {

bool opens(const FontFile& file) {
    FontPtr probe(TTF_OpenFontIndex(file.path.c_str(), 16, file.face_index));
    return probe != nullptr;
}

FontFile choose_font(const FontSettings& settings) {
    using engine::Log;
    if (!settings.path.empty()) {
        const FontFile named{settings.path, settings.face_index};
        if (opens(named)) return named;
        Log::warning("font " + settings.path.string() + " cannot be opened (" + SDL_GetError() +
                     "); looking for a system font instead");
    }
    if (auto found = find_font_for_language(settings.language); found && opens(*found)) return *found;
    Log::warning("no font for language \"" + settings.language + "\" is installed; some text may not show");
    if (auto any = find_any_font(); any && opens(*any)) return *any;
    throw RenderError("no usable font: name one in the settings or install fonts-noto-cjk");
}

}  // namespace

FontLibrary::FontLibrary(const FontSettings& settings) : settings_(settings) {
    // The destructor does not run when a constructor throws, so the catch block has to undo
    // TTF_Init itself.
    if (TTF_Init() != 0) throw RenderError("cannot start the font library");
    try {
        file_ = choose_font(settings_);
    } catch (...) {
        TTF_Quit();
        throw;
    }
}

FontLibrary::~FontLibrary() {
    // Members outlive the destructor's body, so the cached fonts are dropped here, while the font
    // library is still running.
    sizes_.clear();
    TTF_Quit();
}

TTF_Font* FontLibrary::at_size(int pixel_size) {
    // Clamping comes before the lookup, so sizes outside the range share the entry of the nearest
    // limit.
    pixel_size = std::clamp(pixel_size, settings_.min_pixel_size, settings_.max_pixel_size);
    auto it = sizes_.find(pixel_size);
    if (it != sizes_.end()) return it->second.get();
    FontPtr font(TTF_OpenFontIndex(file_.path.c_str(), pixel_size, file_.face_index));
    if (!font) throw RenderError("cannot open " + file_.path.string() + " at " + std::to_string(pixel_size) + " px");
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return sizes_.emplace(pixel_size, std::move(font)).first->second.get();
}

int FontLibrary::measure(std::string_view text, int pixel_size) {
    if (text.empty()) return 0;
    int width = 0;
    int height = 0;
    // The view need not end in a zero byte, which TTF_SizeUTF8 relies on.
    const std::string copy(text);
    if (TTF_SizeUTF8(at_size(pixel_size), copy.c_str(), &width, &height) != 0) return 0;
    return width;
}

bool FontLibrary::has_glyph(char32_t cp) { return TTF_GlyphIsProvided32(at_size(32), cp) != 0; }

}  // namespace pq::render
