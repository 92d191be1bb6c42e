#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sprites.hpp"
#include "render/font_library.hpp"
#include "render/sprite.hpp"
#include "render/sprite_generator.hpp"
#include "render/sprite_rules.hpp"

namespace pq::render {

/// Whether `name` can name an image: segments of letters, digits, '_', '-' and '.'
/// joined by '/', never "." or "..", so a name always stays inside the image folder.
bool is_valid_sprite_name(std::string_view name);

/// The application's named images: `<folder>/<name>.png` when that file exists, otherwise
/// the generator's stand-in when its rules know the name. Each image is made once.
///
/// It is also the engine's sprite catalogue, so game code that sets a sprite by a name
/// nobody has gets the empty image, as the engine does.
class SpriteLibrary : public engine::SpriteCatalog {
public:
    SpriteLibrary(const ImageSettings& settings, FontLibrary& fonts);

    bool has(std::string_view name) const override;

    /// The image, or null when the name is unknown or its file cannot be read.
    const Sprite* get(std::string_view name);

    const SpriteRules& rules() const { return rules_; }

private:
    std::filesystem::path file_for(std::string_view name) const;
    bool file_exists(std::string_view name) const;

    std::filesystem::path folder_;
    SpriteRules rules_;
    SpriteGenerator generator_;
    mutable std::map<std::string, bool, std::less<>> file_exists_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> made_;  // null: cannot be made
};

}  // namespace pq::render
