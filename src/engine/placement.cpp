/*
 * Turns the relative positions, scales and groups of a node tree into rectangles on the canvas,
 * and finds which node a touch lands on. A placement is derived from the parent's placement alone,
 * so both the full walk and the single-node lookup start at the root and work downwards. Hit
 * testing reuses the drawing walk, which keeps what is touched in step with what is drawn on top.
 */
#include "engine/placement.hpp"

#include <vector>

namespace pq::engine {

namespace {

// Where the children of `parent` may be seen: a scrolling container shows them only inside its box.
Box clip_for_children(const Placement& parent) {
    const auto& layout = parent.node->layout;
    // Intersecting with the inherited clip means nested scrolling containers can only narrow the
    // view.
    return layout && layout->scrollable ? parent.clip.intersect(parent.box) : parent.clip;
}

Placement child_placement(const Placement& parent, Node& child, const Box& clip) {
    Placement p;
    p.node = &child;
    p.scale = parent.scale * child.scale;
    // The offset uses the parent's scale, the size uses both: under a parent at x = 100 with scale
    // 2, a child at x = 10 with width 40 and scale 0.5 gets centre 120 and half width 20.
    p.box.centre = parent.box.centre + child.position * parent.scale;
    p.box.half = child.size * p.scale * 0.5f;
    p.opacity = parent.opacity;
    p.interactable = parent.interactable;
    p.blocks_input = parent.blocks_input;
    if (child.group) {
        p.opacity *= child.group->opacity;
        p.interactable = p.interactable && child.group->interactable;
        p.blocks_input = p.blocks_input && child.group->blocks_input;
    }
    p.clip = clip;
    return p;
}

Placement root_placement(Node& root) {
    Placement p;
    p.node = &root;
    p.scale = root.scale;
    // The root's own position is ignored: its centre defines the canvas origin.
    p.box = {{0.0f, 0.0f}, root.size * root.scale * 0.5f};
    if (root.group) {
        p.opacity = root.group->opacity;
        p.interactable = root.group->interactable;
        p.blocks_input = root.group->blocks_input;
    }
    p.clip = {{0.0f, 0.0f}, {1e9f, 1e9f}};
    return p;
}

void walk_placements(const Placement& here, const std::function<void(const Placement&)>& visit) {
    if (here.opacity <= 0.0f || here.node->is_template()) return;
    visit(here);
    // Children are read only after the visit, so a visitor may still arrange them.
    const Box clip = clip_for_children(here);
    for (const auto& child : here.node->children()) walk_placements(child_placement(here, *child, clip), visit);
}

bool is_click_target(const Node& node) {
    return (node.image && node.image->raycast_target) || node.button || node.input || node.toggle;
}

}  // namespace

void for_each_visible(Node& root, const std::function<void(const Placement&)>& visit) {
    walk_placements(root_placement(root), visit);
}

Placement place(Node& node) {
    std::vector<Node*> chain;
    for (Node* n = &node; n != nullptr; n = n->parent()) chain.push_back(n);
    Placement p = root_placement(*chain.back());
    // The chain runs from the node up to the root, so it is read backwards, skipping the root
    // already placed. Hidden nodes and templates get a placement here too.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) p = child_placement(p, **it, clip_for_children(p));
    return p;
}

Node* touch_catcher(Node& root, Vec2 point) {
    Node* top = nullptr;
    for_each_visible(root, [&](const Placement& p) {
        // Later visits are drawn over earlier ones, so the last match overwrites the others and
        // wins.
        if (p.blocks_input && is_click_target(*p.node) && p.box.contains(point) && p.clip.contains(point))
            top = p.node;
    });
    return top;
}

Node* hit_test(Node& root, Vec2 point) {
    // A blocking control that is not interactable still catches the touch: nothing under it gets it.
    Node* top = touch_catcher(root, point);
    return top != nullptr && top->effective_interactable() ? top : nullptr;
}

Node* click_receiver(Node* target) {
    for (Node* n = target; n != nullptr; n = n->parent())
        if (n->button || n->input || n->toggle) return n;
    return nullptr;
}

}  // namespace pq::engine
