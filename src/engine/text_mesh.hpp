#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pq::engine {

/// An 8-bit colour, the form a text mesh's vertices carry.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

/// One vertex of a text's mesh: its height (up is more) and its colour.
struct TextVertex {
    float y = 0.0f;
    Color32 color;
};

/// Changes a text's mesh whenever the text is rebuilt, as a game engine's mesh modifiers
/// do: the front end hands it the vertices of the label it sets (a row of pixels each,
/// from the bottom up) and draws them in the colours it leaves.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(std::span<TextVertex> vertices) const = 0;
    /// Tells one modifier's effect from another's, for labels kept between frames.
    virtual std::string key() const = 0;
};

}  // namespace pq::engine
