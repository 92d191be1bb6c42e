#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pq::render {

/// A font face on disk: the file and the face inside it (collections hold several).
struct FontFile {
    std::filesystem::path path;
    int face_index = 0;
};

/// Asks fontconfig for a font that covers `language` (e.g. "zh-cn"). Nothing when the
/// system has none; the best match is only taken when it really covers the language.
std::optional<FontFile> find_font_for_language(const std::string& language);

/// Any font fontconfig knows, for a system without one for the wanted language.
std::optional<FontFile> find_any_font();

}  // namespace pq::render
