#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/controls.hpp"
#include "engine/node.hpp"

namespace pq::headless {

/// What `dump` prints of a control:
///
///     {"control":"arry_text 117","shown":true,"opacity":1,"texts":[...],
///      "images":[{"sprite":"...","fill":1,"color":[r,g,b,a]}]}
///
/// `shown` is the control's own state as the game sets it (its opacity exactly 1),
/// `opacity` what reaches the screen (multiplied down from the root). Texts and images
/// are listed depth-first with the control's own first, the order the game counts them
/// in. A control with an input field adds its first field's `text` and `readonly` (a
/// password field shows one dot a character, as many as on screen, and adds `"password":true`);
/// one with a toggle adds its first toggle's `on`.
nlohmann::ordered_json control_report(engine::Control control, engine::Node& node);
/// The same for a node that is no array's entry (a generated row), named by `label`.
nlohmann::ordered_json control_report(std::string label, engine::Node& node);

}  // namespace pq::headless
