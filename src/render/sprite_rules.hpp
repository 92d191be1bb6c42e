#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/color.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// The drawings the sprite generator knows; a rule picks one and gives its colours.
enum class Shape {
    rounded,   ///< a rounded box drawn nine-sliced, so panels of any size keep round corners
    gradient,  ///< a vertical gradient (backgrounds)
    flat,      ///< one colour (overlays)
    icon,      ///< a glyph on a round badge ("square" variant: a rounded square)
    gem,       ///< a cut diamond
    item,      ///< an equipment picture: a tier-coloured tile with the kind's glyph and tier
    portrait,  ///< a round portrait with a glyph
    sword,     ///< a sword drawn across the picture
    close,     ///< a round close button with an X
    speaker,   ///< a loudspeaker, crossed out in the "off" variant
    burst,     ///< a star-shaped hit flash
    glow,      ///< a soft healing glow with a plus
};

/// Everything needed to draw one named image.
struct SpriteRecipe {
    Shape shape = Shape::rounded;
    engine::Color color;
    std::optional<engine::Color> accent;  ///< border, ring or gradient end
    std::string glyph;
    engine::Color glyph_color;
    std::string label;   ///< small corner text ("{n}" already replaced)
    std::string variant;
    float radius = 0;    ///< corner radius on screen, canvas units (rounded shapes)
    PixelSize size;      ///< image size; zero: the shape's own default
};

/// The image name is not in the rules file's grammar.
class SpriteRuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Which names the generator draws and how, read from a JSON file:
///
///     { "rules": [
///         { "name": "panel", "shape": "rounded", "color": "#F7F9FC", "accent": "#DDE3EC", "radius": 36 },
///         { "name": "zb/wuqi_{n}", "from": 1, "to": 10, "shape": "item",
///           "colors": ["#9AA5B1", "#4CAF50"], "glyph": "剑", "label": "{n}" } ] }
///
/// A name holds at most one "{n}", a decimal number from `from` to `to`. List keys
/// ("colors", "accents", "glyphs") are indexed by n - from, wrapping around, so four
/// colours cycle over any number of heroes. Other keys: "color", "accent", "glyph",
/// "glyph_color", "label", "variant", "radius", "size" [w, h]. Unknown keys and bad
/// values are refused with the rule's position, so a typo cannot silently blank a picture.
class SpriteRules {
public:
    SpriteRules() = default;
    static SpriteRules load(const std::filesystem::path& file);
    static SpriteRules parse(const nlohmann::json& document, const std::string& source);

    std::optional<SpriteRecipe> match(std::string_view name) const;

    /// Every name the rules make, ranges written out (tools and tests).
    std::vector<std::string> names() const;

private:
    struct Rule {
        std::string prefix;
        std::string suffix;
        bool numbered = false;
        int from = 0;
        int to = 0;
        Shape shape = Shape::rounded;
        std::vector<engine::Color> colors;
        std::vector<engine::Color> accents;
        std::vector<std::string> glyphs;
        engine::Color glyph_color;
        std::string label;
        std::string variant;
        float radius = 0;
        PixelSize size;
    };

    static Rule parse_rule(const nlohmann::json& j, const std::string& where);
    static SpriteRecipe recipe(const Rule& rule, int n);

    std::map<std::string, Rule, std::less<>> exact_;
    std::vector<Rule> numbered_;
};

}  // namespace pq::render
