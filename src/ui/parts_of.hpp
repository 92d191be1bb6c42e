#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/node.hpp"

// The labels and pictures inside a control, by their depth-first position, own component
// first. The code and the scene agree on those positions; one the scene lacks is a broken
// scene, so these throw std::logic_error naming the control and the position instead of
// quietly writing nowhere.
namespace pq::ui {

engine::Text& label(engine::Node& control, std::size_t k);
engine::Image& picture(engine::Node& control, std::size_t k);
/// The node that holds picture k, to show or hide that picture alone.
engine::Node& picture_node(engine::Node& control, std::size_t k);

/// Writes label k.
void set_label(engine::Node& control, std::size_t k, std::string text);

/// The node called `name` inside the control: a part of a panel that is no entry of a
/// control array (a cost line, an empty-list note).
engine::Node& named_part(engine::Node& control, std::string_view name);

}  // namespace pq::ui
