#pragma once

#include "engine/node.hpp"

namespace pq::ui {

// Showing and hiding a control touches only its group: opacity, interactable and blocks
// input, set in that order. `sz` non-zero shows (1, true, true), zero hides (0, false,
// false); there is no state in between, so "shown" is always tested as opacity == 1.
// The four differ only in the kind of control the caller means.

/// A button, or a whole panel whose root is a button.
void Xianshi_dis(engine::Node& obj, int sz);
void Xianshi_image_dis(engine::Node& obj, int sz);
void Xianshi_text_dis(engine::Node& obj, int sz);
void Xianshi_input_dis(engine::Node& obj, int sz);

/// True when the control is shown (its own opacity is exactly 1).
bool is_shown(const engine::Node& obj);

}  // namespace pq::ui
