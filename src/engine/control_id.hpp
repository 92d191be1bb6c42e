#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls.hpp"

namespace pq::engine {

class Scene;

/// What the code reads inside a control: at least this many of each, depth-first.
struct Needs {
    std::uint8_t texts = 0;
    std::uint8_t images = 0;
    std::uint8_t buttons = 0;
    std::uint8_t inputs = 0;
};

/// A control as a feature declares it in its `ids.hpp`: a name for people, the array and
/// index the scene registers it under, and what the code reads inside it. Converts to
/// `Control`, so `scene.at(sign_in_button)` reads as it should.
///
///     inline constexpr ControlId chest_button{"chest_button", {ControlArray::arry_button3, 7}, {.texts = 1}};
struct ControlId {
    std::string_view name;
    Control control;
    Needs needs{};

    constexpr operator Control() const { return control; }  // NOLINT: implicit on purpose
};

/// Checks each declaration against the scene; one line per failure, naming the declaration.
std::vector<std::string> check_controls(Scene& scene, std::span<const ControlId* const> declared);

}  // namespace pq::engine
