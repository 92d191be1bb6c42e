#pragma once

namespace pq::engine {

/// A colour with float channels 0..1, as the game's tables give them.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// An opaque grey with the same level on all three channels.
    static constexpr Color grey(float level, float alpha = 1.0f) { return {level, level, level, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace pq::engine
