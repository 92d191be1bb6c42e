#pragma once

#include <string_view>

#include "engine/color.hpp"
#include "engine/node.hpp"

// A switch row says what it is set to: the toggle alone draws the same on and off, so a
// player could not tell a switch that recycles gear from one that does not.
namespace pq::ui {

inline constexpr std::string_view switch_on_text = "开";
inline constexpr std::string_view switch_off_text = "关";
/// The state label's colour: green when on, the panel's muted grey when off.
inline constexpr engine::Color switch_on_color{0.298f, 0.851f, 0.392f};      // #4CD964
inline constexpr engine::Color switch_off_color{0.663f, 0.706f, 0.800f};     // #A9B4CC

/// Label 1 of the switch row (label 0 is its caption) gets "开" or "关" in its colour.
void show_switch(engine::Node& row, bool on);

}  // namespace pq::ui
