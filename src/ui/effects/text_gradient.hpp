#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/text_mesh.hpp"

namespace pq::ui::effects {

using engine::Color32;
using engine::TextVertex;

/// Per channel from `a` to `b` at `t`, clamped to 0..1 and cut to whole steps.
Color32 mix(Color32 a, Color32 b, float t);

/// A vertical colour gradient over a text: the lowest vertex takes `bottomColor`, the
/// highest `topColor`, and `center` (0 to 1) is the height at which the mix of the two is
/// reached. Run over the mesh whenever the text is rebuilt.
class UICustomTextGradient final : public engine::MeshModifier {
public:
    Color32 topColor{255, 255, 255, 255};
    Color32 bottomColor{0, 0, 0, 255};
    float center = 0.5f;
    bool enabled = true;

    /// Colours every vertex by its height; an empty mesh or a disabled effect is left alone.
    void ModifyMesh(std::span<TextVertex> vertices) const override;
    std::string key() const override;
    /// The colour at height share `time` (0 bottom, 1 top).
    Color32 CenterColor(Color32 bc, Color32 tc, float time) const;
};

/// Puts a gradient on the text of the node it is attached to, as scene files ask for it:
/// {"top": "#RRGGBB[AA]", "bottom": "#RRGGBB[AA]", "center": 0.5}.
class TextGradientBehaviour final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "UICustomTextGradient";

    explicit TextGradientBehaviour(UICustomTextGradient gradient) : gradient_(gradient) {}

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override { return std::make_unique<TextGradientBehaviour>(gradient_); }
    void attach(engine::Node& owner, engine::Clock& clock) override;

private:
    UICustomTextGradient gradient_;
};

}  // namespace pq::ui::effects
