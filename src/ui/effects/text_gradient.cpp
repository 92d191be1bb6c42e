/*
 * Recolours a text mesh from bottom to top. `ModifyMesh` turns each vertex's height into a share
 * of the mesh's full height, and `CenterColor` turns that share into a colour through two ramps
 * that meet at `center`.
 */
#include "ui/effects/text_gradient.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/node.hpp"

namespace pq::ui::effects {

Color32 mix(Color32 a, Color32 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        // The cast drops the fraction: halfway from 0 to 255 is 127.5, stored as 127.
        return static_cast<std::uint8_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Color32 UICustomTextGradient::CenterColor(Color32 bc, Color32 tc, float time) const {
    // At either extreme the whole text takes a single colour. The check for 1 also keeps the last
    // divisor below from being zero.
    if (center == 0.0f) return bc;
    if (center == 1.0f) return tc;
    const Color32 middle = mix(bottomColor, topColor, 0.5f);
    // With `center` 0.25, a height of 0.125 is halfway from bottom to middle, and 0.625 is halfway
    // from middle to top.
    if (center > time) return mix(bottomColor, middle, time / center);
    return mix(middle, topColor, (time - center) / (1.0f - center));
}

void UICustomTextGradient::ModifyMesh(std::span<TextVertex> vertices) const {
    if (!enabled || vertices.empty()) return;
    const auto [lowest, highest] = std::minmax_element(
        vertices.begin(), vertices.end(), [](const TextVertex& a, const TextVertex& b) { return a.y < b.y; });
    const float bottom = lowest->y;
    const float span = highest->y - bottom;
    for (TextVertex& v : vertices) {
        // A flat mesh (one line of equal height) counts as all bottom.
        const float t = span > 0.0f ? (v.y - bottom) / span : 0.0f;
        v.color = CenterColor(bottomColor, topColor, t);
    }
}

std::string UICustomTextGradient::key() const {
    // The longest result is 41 characters, so 64 leaves room; check this again when adding a
    // field.
    char text[64];
    std::snprintf(text, sizeof text, "gradient %02x%02x%02x%02x %02x%02x%02x%02x %g %d", topColor.r, topColor.g, topColor.b,
                  topColor.a, bottomColor.r, bottomColor.g, bottomColor.b, bottomColor.a, static_cast<double>(center),
                  enabled ? 1 : 0);
    return text;
}

void TextGradientBehaviour::attach(engine::Node& owner, engine::Clock&) {
    // The text shares ownership of a const copy, so the modifier does not depend on this behaviour
    // staying alive.
    if (owner.text) owner.text->mesh_modifier = std::make_shared<const UICustomTextGradient>(gradient_);
}

}  // namespace pq::ui::effects
