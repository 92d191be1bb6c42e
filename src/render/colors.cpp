/*
 * Turns a hex colour string into float channels one digit pair at a time, leaving alpha at 1
 * unless a fourth pair replaces it.
 */
#include "render/colors.hpp"

#include <charconv>

namespace pq::render {

std::optional<engine::Color> parse_hex_color(std::string_view s) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned value = 0;  // unsigned: a sign is not a hex digit
        const char* first = s.data() + 1 + i * 2;
        // In "#1G0000" from_chars stops after the "1" without an error, so `end` must also have
        // passed both digits.
        const auto [end, ec] = std::from_chars(first, first + 2, value, 16);
        if (ec != std::errc{} || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace pq::render
