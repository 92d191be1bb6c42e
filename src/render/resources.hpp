#pragma once

#include "render/font_library.hpp"
#include "render/settings.hpp"
#include "render/sprite_library.hpp"

namespace pq::render {

/// What every output shares: the settings, the font and the named images.
class Resources {
public:
    explicit Resources(const RenderSettings& settings)
        : settings_(settings), fonts_(settings_.font), sprites_(settings_.images, fonts_) {}
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const RenderSettings& settings() const { return settings_; }
    FontLibrary& fonts() { return fonts_; }
    SpriteLibrary& sprites() { return sprites_; }

private:
    RenderSettings settings_;
    FontLibrary fonts_;
    SpriteLibrary sprites_;
};

}  // namespace pq::render
