#pragma once

#include <functional>

#include "engine/geometry.hpp"
#include "engine/node.hpp"

namespace pq::engine {

/// Where a node ends up on the canvas once its ancestors are applied.
struct Placement {
    Node* node = nullptr;
    Box box;                  ///< the node's rectangle on the canvas (root centre = 0,0)
    Vec2 scale{1.0f, 1.0f};   ///< accumulated scale
    float opacity = 1.0f;     ///< accumulated group opacity
    bool interactable = true; ///< accumulated
    bool blocks_input = true; ///< accumulated
    Box clip;                 ///< the part of the canvas it may draw in (scrolling containers)
};

/// Visits the subtree in draw order (tree order, parents before children). Branches whose
/// opacity is 0 and templates are skipped whole, so a hidden panel costs nothing. Call
/// arrange() first, or arrange_children() from `visit`: a node's children are placed only
/// after its visit returns.
void for_each_visible(Node& root, const std::function<void(const Placement&)>& visit);

/// The placement of one node, walking up from it (for a single control; slower than the walk).
Placement place(Node& node);

/// The topmost visible node under `point` that catches a touch: it blocks input and is a
/// click target (see hit_test), interactable or not. Null when nothing catches it.
Node* touch_catcher(Node& root, Vec2 point);

/// The node that takes a click at `point`: the topmost visible node under it that blocks
/// input and is a click target (has an image that is a raycast target, a button, an input
/// field or a toggle), inside every scrolling container's view. Null when nothing takes it,
/// or when that topmost node is not interactable: it swallows the touch, so nothing
/// underneath receives it.
Node* hit_test(Node& root, Vec2 point);

/// The node that acts on a click taken by `target`: itself or its nearest ancestor with a
/// button, input field or toggle. Null when none has one.
Node* click_receiver(Node* target);

}  // namespace pq::engine
