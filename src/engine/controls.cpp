/*
 * Converts between control arrays and their text names.
 */
#include "engine/controls.hpp"

namespace pq::engine {

std::optional<ControlArray> control_array_from_string(std::string_view name) {
    // The position in the table is the enum value, so both must keep the same order: "arry_text"
    // is found at 5, which is ControlArray::arry_text.
    for (std::size_t i = 0; i < control_array_names.size(); ++i)
        if (control_array_names[i] == name) return static_cast<ControlArray>(i);
    return std::nullopt;
}

std::string to_string(Control control) {
    return std::string(to_string(control.array)) + " " + std::to_string(control.index);
}

}  // namespace pq::engine
