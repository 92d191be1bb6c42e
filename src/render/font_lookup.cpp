/*
 * Asks fontconfig for the sans-serif face nearest to a language and returns its file and face
 * index. Both public functions run the same match; an empty language leaves out the language
 * request and the coverage check. Each call loads a configuration of its own and frees it on
 * return.
 */
#include "render/font_lookup.hpp"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace pq::render {

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Our own configuration, released after the lookup: the front end asks once at start.
std::optional<FontFile> best_match(const std::string& language) {
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!language.empty()) FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;

    // Fontconfig returns its nearest font even if that one lacks the language, so coverage is
    // checked here. A font for the same language in another territory still passes.
    if (!language.empty()) {
        FcLangSet* languages = nullptr;
        if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &languages) != FcResultMatch) return std::nullopt;
        if (FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language.c_str())) == FcLangDifferentLang)
            return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // `file` points into the matched pattern, so it is copied into the result before the pattern
    // is released.
    return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFile> find_font_for_language(const std::string& language) { return best_match(language); }

std::optional<FontFile> find_any_font() { return best_match({}); }

}  // namespace pq::render
