/*
 * Keeps a tree of scene nodes in which a parent owns its children and behaviours, while the link
 * back to the parent owns nothing. Lookups share one depth-first walk that stops as soon as its
 * visitor returns true. A clock given to a node travels down its subtree and attaches behaviours
 * on the way, except inside a template, which is detected by climbing the parent links. Adding,
 * removing or reordering children raises a process-wide count, so that holders of node pointers
 * can tell when to look again.
 */
#include "engine/node.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace pq::engine {

namespace {

// Depth-first walk, the node itself first; `visit` returns true to stop.
template <class Visit>
bool walk_nodes(Node& node, Visit& visit) {
    if (visit(node)) return true;
    // A true result from a child ends the loops of all the callers above it, so nothing after the
    // match is visited.
    for (const auto& child : node.children())
        if (walk_nodes(*child, visit)) return true;
    return false;
}

// The k-th node that has the component `member`, in depth-first order.
template <class Component>
Node* kth_node(Node& root, std::size_t k, std::optional<Component> Node::*member) {
    Node* found = nullptr;
    std::size_t seen = 0;
    auto visit = [&](Node& n) {
        // The short circuit leaves `seen` alone on nodes without the component, so only holders
        // count: with k = 1 the first holder raises `seen` from 0 to 1 and is passed over, and the
        // second matches. With k past the last holder, `found` stays null.
        if (!(n.*member) || seen++ != k) return false;
        found = &n;
        return true;
    };
    walk_nodes(root, visit);
    return found;
}

// The k-th component `member` in depth-first order.
template <class Component>
Component* kth(Node& root, std::size_t k, std::optional<Component> Node::*member) {
    Node* node = kth_node(root, k, member);
    return node != nullptr ? &*(node->*member) : nullptr;
}

// Relaxed is enough: a tree built on one thread reaches another through a lock, which
// carries the count along.
std::atomic<std::uint64_t> shape_count{0};

void shape_changed() { shape_count.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

std::uint64_t Node::shape_changes() { return shape_count.load(std::memory_order_relaxed); }

Node::Node(std::string node_name) : name(std::move(node_name)) {}

// Behaviours unsubscribe from the clock in their destructors, before the children go.
Node::~Node() {
    behaviours_.clear();
    children_.clear();
    // Clearing the children runs their destructors too, so destroying a subtree raises the count
    // at least once for each node in it.
    shape_changed();
}

Node& Node::add_child(std::unique_ptr<Node> node) {
    if (!node) throw std::invalid_argument("add_child: no node");
    node->parent_ = this;
    Node& added = *node;
    children_.push_back(std::move(node));
    shape_changed();
    // The parent link must already be set here, because attaching climbs it to learn whether the
    // new subtree lies inside a template. With no clock yet, the behaviours wait until set_clock()
    // reaches them.
    if (clock_) added.set_clock(clock_);
    return added;
}

void Node::destroy_children() {
    children_.clear();
    shape_changed();
}

namespace {

template <class Children>
auto child_slot(Children& children, const Node& child, const Node& parent, const char* call) {
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
    // Callers erase at this iterator or step past it, which is undefined for end(), so a stranger
    // has to stop here.
    if (found == children.end())
        throw std::logic_error(std::string(call) + ": \"" + child.name + "\" is not a child of \"" + parent.name + "\"");
    return found;
}

}  // namespace

void Node::destroy_child(const Node& child) {
    // `child` refers to a destroyed node once this returns.
    children_.erase(child_slot(children_, child, *this, "destroy_child"));
    shape_changed();
}

void Node::move_child_last(const Node& child) {
    const auto found = child_slot(children_, child, *this, "move_child_last");
    // Shifts the later siblings forward and keeps their order: A B C D with B chosen becomes A C D
    // B. Only the owning pointers move, so node addresses stay valid.
    std::rotate(found, found + 1, children_.end());
    shape_changed();
}

// The result has no parent, no clock and no template mark of its own; its behaviours stay
// unattached until it joins a tree that has a clock.
std::unique_ptr<Node> Node::clone() const {
    auto copy = std::make_unique<Node>(name);
    copy->position = position;
    copy->size = size;
    copy->scale = scale;
    copy->group = group;
    copy->image = image;
    copy->text = text;
    copy->button = button;  // Button's copy drops the actions
    copy->input = input;
    copy->toggle = toggle;  // so does Toggle's
    copy->animator = animator;
    copy->layout = layout;
    for (const auto& b : behaviours_) {
        copy->behaviours_.push_back(b->clone());
        copy->behaviours_.back()->owner_ = copy.get();
    }
    for (const auto& child : children_) {
        auto child_copy = child->clone();
        child_copy->template_ = child->template_;  // only the copied node itself comes alive
        child_copy->parent_ = copy.get();
        copy->children_.push_back(std::move(child_copy));
    }
    return copy;
}

Node* Node::find(std::string_view wanted) {
    Node* found = nullptr;
    auto visit = [&](Node& n) {
        if (n.name != wanted) return false;
        found = &n;
        return true;
    };
    walk_nodes(*this, visit);
    return found;
}

void Node::set_clock(Clock* clock) {
    // The early return keeps behaviours from being attached twice when the same clock comes again.
    // Once set, a clock cannot be cleared either: null differs from it and throws below.
    if (clock_ == clock) return;
    if (clock_ != nullptr) throw std::logic_error("a node cannot move to another clock");
    clock_ = clock;
    attach_behaviours();
    for (const auto& child : children_) child->set_clock(clock);
}

void Node::attach_behaviours() {
    // Template nodes still record the clock and pass it to their children; only the attaching is
    // left out.
    if (inside_template()) return;
    for (const auto& b : behaviours_) b->attach(*this, *clock_);
}

void Node::mark_template() {
    if (clock_ != nullptr) throw std::logic_error("a node joined to a clock cannot become a template");
    template_ = true;
}

bool Node::inside_template() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (n->template_) return true;
    return false;
}

Behaviour& Node::add_behaviour(std::unique_ptr<Behaviour> behaviour) {
    if (!behaviour) throw std::invalid_argument("add_behaviour: no behaviour");
    Behaviour& added = *behaviour;
    added.owner_ = this;
    behaviours_.push_back(std::move(behaviour));
    // Before the node has a clock, the behaviour is only stored, and set_clock() attaches it
    // later.
    if (clock_ && !inside_template()) added.attach(*this, *clock_);
    return added;
}

Text* Node::text_in(std::size_t k) { return kth(*this, k, &Node::text); }
Image* Node::image_in(std::size_t k) { return kth(*this, k, &Node::image); }
Button* Node::button_in(std::size_t k) { return kth(*this, k, &Node::button); }
InputField* Node::input_in(std::size_t k) { return kth(*this, k, &Node::input); }
Toggle* Node::toggle_in(std::size_t k) { return kth(*this, k, &Node::toggle); }

Node* Node::button_node_in(std::size_t k) { return kth_node(*this, k, &Node::button); }
Node* Node::image_node_in(std::size_t k) { return kth_node(*this, k, &Node::image); }

std::vector<Node*> Node::button_nodes() {
    std::vector<Node*> nodes;
    auto visit = [&](Node& n) {
        if (n.button) nodes.push_back(&n);
        // Returning false at every node keeps the walk going to the end; nodes inside templates
        // are listed as well.
        return false;
    };
    walk_nodes(*this, visit);
    return nodes;
}

CanvasGroup& Node::canvas_group() {
    if (!group) group.emplace();
    return *group;
}

// Multiplies this node's group with those of its ancestors: 0.5 inside 0.5 gives 0.25. Nodes
// without a group change nothing.
float Node::effective_opacity() const {
    float opacity = 1.0f;
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (n->group) opacity *= n->group->opacity;
    return opacity;
}

bool Node::effective_interactable() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (n->group && !n->group->interactable) return false;
    return true;
}

bool Node::effective_blocks_input() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (n->group && !n->group->blocks_input) return false;
    return true;
}

}  // namespace pq::engine
