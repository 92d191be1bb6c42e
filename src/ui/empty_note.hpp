#pragma once

#include <string_view>

#include "engine/node.hpp"

// A list that holds nothing says so, instead of leaving a blank panel the player cannot
// tell from one still loading: each list panel has a note called "empty_note", shown only
// while its list is empty.
namespace pq::ui {

inline constexpr std::string_view empty_note_part = "empty_note";

/// Shows the panel's note while `empty`, hides it otherwise.
void show_empty_note(engine::Node& panel, bool empty);
/// The same, first writing `text` into the note (a panel whose lists say different things).
void show_empty_note(engine::Node& panel, bool empty, std::string_view text);

}  // namespace pq::ui
