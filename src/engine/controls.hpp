#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pq::engine {

/// The control arrays through which the game addresses the controls of its scene.
enum class ControlArray {
    arry_button,
    arry_button2,
    arry_button3,
    arry_button4,
    arry_image,
    arry_text,
    InputField,
    arry_toggle,
    fuqinC_sz,
};

inline constexpr std::size_t control_array_count = 9;

inline constexpr std::array<std::string_view, control_array_count> control_array_names{
    "arry_button", "arry_button2", "arry_button3", "arry_button4", "arry_image",
    "arry_text",   "InputField",   "arry_toggle",  "fuqinC_sz",
};

constexpr std::string_view to_string(ControlArray array) {
    return control_array_names[static_cast<std::size_t>(array)];
}

/// The array named `name`, or nothing for a name that is not a control array.
std::optional<ControlArray> control_array_from_string(std::string_view name);

/// One control of the scene, named by its array and index, e.g. {arry_button3, 7}.
///
/// Features declare the controls they use as named constants of this type
/// (`inline constexpr Control chest_button{ControlArray::arry_button3, 7};`).
struct Control {
    ControlArray array;
    int index;

    friend constexpr bool operator==(const Control&, const Control&) = default;
};

/// "arry_button3 7"
std::string to_string(Control control);

}  // namespace pq::engine
