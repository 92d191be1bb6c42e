#pragma once

#include <cstdint>
#include <span>

namespace pq::ui::effects {

/// An 8-bit colour, the form a text mesh's vertices carry.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

/// Per channel from `a` to `b` at `t`, clamped to 0..1 and cut to whole steps.
Color32 mix(Color32 a, Color32 b, float t);

/// One vertex of a text's mesh: its height and its colour.
struct TextVertex {
    float y = 0.0f;
    Color32 color;
};

/// A vertical colour gradient over a text: the lowest vertex takes `bottomColor`, the
/// highest `topColor`, and `center` (0 to 1) is the height at which the mix of the two is
/// reached. Run over the mesh whenever the text is rebuilt.
class UICustomTextGradient {
public:
    Color32 topColor{255, 255, 255, 255};
    Color32 bottomColor{0, 0, 0, 255};
    float center = 0.5f;
    bool enabled = true;

    /// Colours every vertex by its height; an empty mesh or a disabled effect is left alone.
    void ModifyMesh(std::span<TextVertex> vertices) const;
    /// The colour at height share `time` (0 bottom, 1 top).
    Color32 CenterColor(Color32 bc, Color32 tc, float time) const;
};

}  // namespace pq::ui::effects
