/*
 * Resolves a sprite name to an image file or a generated picture and remembers the result. get
 * checks the name, tries the file, then asks the rules for a recipe to give the generator; has
 * asks the same questions without making an image. Both use file_exists, whose cached answers keep
 * them in agreement.
 */
#include "render/sprite_library.hpp"

#include <SDL_image.h>

#include "engine/log.hpp"

namespace pq::render {

namespace {

constexpr std::size_t max_name_length = 200;

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// A missing rules file is only a warning and yields no rules, but one that exists and is malformed
// throws out of the library's constructor.
SpriteRules load_rules(const ImageSettings& settings) {
    const auto file = settings.rules.empty() ? settings.folder / "generated.json" : settings.rules;
    if (!std::filesystem::exists(file)) {
        engine::Log::warning("no image generator rules at " + file.string() + "; only image files will show");
        return {};
    }
    return SpriteRules::load(file);
}

}  // namespace

bool is_valid_sprite_name(std::string_view name) {
    if (name.empty() || name.size() > max_name_length) return false;
    std::size_t start = 0;
    // The `<=` gives a trailing slash one more pass: "a/" reaches start 2, finds an empty segment
    // and is refused.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (!is_name_char(c)) return false;
        start = end + 1;
    }
    return true;
}

SpriteLibrary::SpriteLibrary(const ImageSettings& settings, FontLibrary& fonts)
    : folder_(settings.folder), rules_(load_rules(settings)), generator_(fonts) {}

std::filesystem::path SpriteLibrary::file_for(std::string_view name) const {
    return folder_ / (std::string(name) + ".png");
}

bool SpriteLibrary::file_exists(std::string_view name) const {
    if (const auto it = file_exists_.find(name); it != file_exists_.end()) return it->second;
    // With an error code, a file system failure counts as no file instead of throwing. The answer
    // is kept, so a file added later goes unnoticed.
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(file_for(name), ec);
    file_exists_.emplace(std::string(name), exists);
    return exists;
}

bool SpriteLibrary::has(std::string_view name) const {
    return is_valid_sprite_name(name) && (file_exists(name) || rules_.match(name).has_value());
}

const Sprite* SpriteLibrary::get(std::string_view name) {
    // Failures are stored as null, so a hit may return null and a bad name is neither retried nor
    // logged again. The library owns the sprite.
    if (const auto it = made_.find(name); it != made_.end()) return it->second.get();
    std::unique_ptr<Sprite> sprite;
    if (is_valid_sprite_name(name)) {
        if (file_exists(name)) {
            SurfacePtr loaded(IMG_Load(file_for(name).c_str()));
            if (loaded) {
                SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
                if (rgba) sprite = std::make_unique<Sprite>(Sprite{std::move(rgba), 0, 0});
            }
            if (!sprite)
                engine::Log::warning("image " + file_for(name).string() + " cannot be read (" + IMG_GetError() + ")");
        }
        // Reached for an unreadable file as well as a missing one, so rules can still supply a
        // picture.
        if (!sprite) {
            if (const auto recipe = rules_.match(name)) sprite = std::make_unique<Sprite>(generator_.generate(*recipe));
        }
    }
    return made_.emplace(std::string(name), std::move(sprite)).first->second.get();
}

}  // namespace pq::render
