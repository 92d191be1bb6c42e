#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/node.hpp"
#include "render/settings.hpp"

namespace pq::render::test {

/// Settings that read the shipped images and need no display or sound device.
RenderSettings settings();

/// A node with a size and position, for building small trees in tests.
std::unique_ptr<engine::Node> node(std::string name, engine::Vec2 position, engine::Vec2 size);

/// The canvas-sized root every scene has.
std::unique_ptr<engine::Node> canvas_root();

/// The pixel at (x, y) of a 32-bit surface, as bytes R, G, B, A.
struct Rgba {
    std::uint8_t r, g, b, a;
};
Rgba pixel(SDL_Surface* surface, int x, int y);

/// How many pixels inside the rectangle are within `tolerance` of the colour on every channel.
int count_near(SDL_Surface* surface, SDL_Rect area, Rgba colour, int tolerance);

}  // namespace pq::render::test
