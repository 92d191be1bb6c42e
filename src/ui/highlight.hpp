#pragma once

#include <span>

#include "engine/color.hpp"
#include "engine/node.hpp"

namespace pq::ui {

/// The chosen entry of a row: dark background, near-white caption.
inline constexpr engine::Color chosen_background = engine::Color::grey(0.2627451f);     // 67 of 255
inline constexpr engine::Color chosen_caption = engine::Color::grey(0.90588236f);       // 231 of 255
/// Every other entry: light background, mid-grey caption.
inline constexpr engine::Color not_chosen_background = engine::Color::grey(0.9137255f); // 233 of 255
inline constexpr engine::Color not_chosen_caption = engine::Color::grey(0.43529412f);   // 111 of 255

/// Paints one button: `sz` true gives the not-chosen look, false the chosen one. Only the
/// colours of the first image and the first text label inside the button change.
void heibai(engine::Node& but, bool sz);

/// Paints a row with entry `sz` chosen and every other entry not chosen. `sz` is compared
/// as an unsigned 32-bit number, so -1 (nothing chosen) or an index past the end paints
/// every entry not chosen.
void heibai_sz(std::span<engine::Node* const> butsz, int sz);

/// Shows image `sz` of a row and hides the others; -1 or past the end hides them all.
void heibai_image_sz(std::span<engine::Node* const> butsz, int sz);

}  // namespace pq::ui
