/*
 * Finds the point at which to press a node and refuses when the press would reach something else.
 * obstacle() runs its checks, lays out the scene and hands back the centre; tap_as_player()
 * presses there, while tap_beside_content() searches the node's box for a point free of its
 * content. A refusal joins the name from describe() with the reason, so each reason is worded to
 * follow a name.
 */
#include "headless/player_tap.hpp"

#include <optional>

#include "engine/layout.hpp"
#include "engine/placement.hpp"
#include "headless/json_lines.hpp"

namespace pq::headless {

namespace {

using engine::Node;

bool takes_clicks(const Node& node) { return node.button || node.input || node.toggle; }

// The node counts as inside itself, which is why a caller that wants only descendants has to
// exclude it.
bool is_inside(const Node& ancestor, const Node* node) {
    for (const Node* n = node; n != nullptr; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

/// Why a tap at the centre of `node` would not reach it; empty when it would.
std::string obstacle(engine::Scene& scene, Node& node, engine::Vec2& centre) {
    if (node.inside_template()) return "is a template, which is never on screen";
    if (!takes_clicks(node)) return "has no button, input field or toggle to tap";
    if (const float opacity = node.effective_opacity(); opacity != 1.0f)
        return "is not shown (opacity " + json_number(opacity).dump() + ")";
    if (!node.effective_interactable()) return "is not interactable";
    if (!node.effective_blocks_input()) return "lets taps pass through";

    Node& root = scene.root();
    // The layout must be brought up to date before the placement and the hit test below, or both
    // would work with old positions. The centre is set only after this, so the refusals above
    // leave it untouched.
    engine::arrange(root);
    const engine::Placement placed = engine::place(node);
    centre = placed.box.centre;
    if (placed.box.empty()) return "has no size on screen";
    if (!placed.clip.contains(centre)) return "is scrolled out of its list's view";

    Node* const receiver = engine::click_receiver(engine::hit_test(root, centre));
    if (receiver == &node) return {};
    // When nothing takes the click, whatever catches the touch is looked up instead, only to name
    // it in the message.
    Node* const catcher = receiver ? receiver : engine::touch_catcher(root, centre);
    if (catcher == nullptr) return "is not reached by a tap at its centre";
    // This reason starts with "has ", the prefix by which tap_beside_content() recognises a panel
    // covered by its own content.
    if (is_inside(node, catcher) && catcher != &node)
        return "has " + describe(scene, *catcher) + " at its centre; tap that one (tap-child)";
    return "is covered by " + describe(scene, *catcher) + " at its centre";
}

std::optional<std::string> registered_as(const engine::Scene& scene, const Node& node) {
    for (std::size_t a = 0; a < engine::control_array_count; ++a) {
        const auto array = static_cast<engine::ControlArray>(a);
        const std::vector<Node*>& entries = scene.array(array);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == &node) return engine::to_string(engine::Control{array, static_cast<int>(i)});
    }
    return std::nullopt;
}

}  // namespace

std::string describe(const engine::Scene& scene, const Node& node) {
    const std::string name = "\"" + node.name + "\"";
    if (const auto id = registered_as(scene, node)) return *id + " " + name;
    // Unregistered parts of a control (a card, a caption) are named with the control.
    for (const Node* up = node.parent(); up != nullptr; up = up->parent())
        if (const auto id = registered_as(scene, *up)) return name + " of " + *id + " \"" + up->name + "\"";
    return name;
}

void tap_beside_content(engine::Scene& scene, Node& node, render::InputController& input) {
    engine::Vec2 centre;
    // Called for its checks and for the layout it refreshes; the centre itself is not used here.
    std::string why = obstacle(scene, node, centre);
    // Only a cover of the panel's own content is expected; anything else still refuses.
    if (!why.empty() && !why.starts_with("has ")) throw CommandError(describe(scene, node) + " " + why);
    const engine::Placement placed = engine::place(node);
    // Tries the inner points of a 32 by 32 grid, 31 each way, leaving out the edges. In a box 320
    // wide the columns lie 10, 20 and so on up to 310 from the left. The first point that fits is
    // pressed, starting from the bottom row.
    constexpr int steps = 32;
    for (int row = 1; row < steps; ++row) {
        for (int column = 1; column < steps; ++column) {
            const engine::Vec2 point{
                placed.box.left() + 2 * placed.box.half.x * static_cast<float>(column) / steps,
                placed.box.bottom() + 2 * placed.box.half.y * static_cast<float>(row) / steps};
            if (!placed.clip.contains(point)) continue;
            // The panel itself must receive the click; a point where a button of its content would
            // take it is passed over.
            if (engine::click_receiver(engine::hit_test(scene.root(), point)) != &node) continue;
            input.pointer_down(scene.root(), point);
            input.pointer_up(scene.root(), point);
            return;
        }
    }
    throw CommandError(describe(scene, node) + " has no place free of its content to tap");
}

void tap_as_player(engine::Scene& scene, Node& node, render::InputController& input) {
    engine::Vec2 centre;
    if (const std::string why = obstacle(scene, node, centre); !why.empty())
        throw CommandError(describe(scene, node) + " " + why);
    input.pointer_down(scene.root(), centre);
    input.pointer_up(scene.root(), centre);
}

}  // namespace pq::headless
