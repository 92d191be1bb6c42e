#pragma once

#include "render/font_library.hpp"
#include "render/sprite.hpp"
#include "render/sprite_rules.hpp"

namespace pq::render {

/// Draws the stand-in picture a recipe describes: a shape, its colours and a glyph set in
/// the game's font, so every named image is readable without bought art.
class SpriteGenerator {
public:
    explicit SpriteGenerator(FontLibrary& fonts) : fonts_(fonts) {}

    Sprite generate(const SpriteRecipe& recipe);

private:
    FontLibrary& fonts_;
};

}  // namespace pq::render
