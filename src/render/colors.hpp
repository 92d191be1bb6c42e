#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/color.hpp"

namespace pq::render {

/// "#RRGGBB" or "#RRGGBBAA" (six digits are opaque); nothing for anything else.
std::optional<engine::Color> parse_hex_color(std::string_view text);

/// A 0..1 colour channel as the byte SDL takes, out-of-range values clamped.
inline std::uint8_t to_byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace pq::render
