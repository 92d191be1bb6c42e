#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/components.hpp"
#include "engine/geometry.hpp"

namespace pq::engine {

class Clock;

/// One node of the scene tree: a rectangle placed relative to its parent's centre (y up),
/// with optional components.
///
/// Components are plain public members: code reads and writes them directly, as the game
/// does with the engine's components. Lookups "inside" a node walk it depth-first with the
/// node's own component first; that order is part of the scene's contract.
class Node {
public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    Vec2 position;           ///< of the centre, relative to the parent's centre
    Vec2 size;               ///< width and height before scale
    Vec2 scale{1.0f, 1.0f};

    std::optional<CanvasGroup> group;
    std::optional<Image> image;
    std::optional<Text> text;
    std::optional<Button> button;
    std::optional<InputField> input;
    std::optional<Toggle> toggle;
    std::optional<Animator> animator;
    std::optional<Layout> layout;

    // --- tree -------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    Node& child(std::size_t i) const { return *children_.at(i); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    /// Appends `node` as the last child and returns it.
    Node& add_child(std::unique_ptr<Node> node);
    /// Destroys every child (and their behaviours).
    void destroy_children();
    /// Destroys one child (and its behaviours); a node that is not a child of this one is a
    /// caller's mistake and throws std::logic_error.
    void destroy_child(const Node& child);
    /// Moves one child to the last place among its siblings, so it is drawn over them;
    /// throws std::logic_error for a node that is not a child of this one.
    void move_child_last(const Node& child);

    /// Counts, for the whole process, every change to the shape of a tree: a child added,
    /// children destroyed, a node destroyed. Something that keeps a list of nodes it found
    /// in a tree looks again when the count moved, and knows its pointers are still good
    /// when it did not.
    static std::uint64_t shape_changes();

    /// A deep copy: the same components and state, behaviours copied and bound to the
    /// copy, but no click or change actions (those were added at run time to this control
    /// only). The copy of a template is an ordinary live node.
    std::unique_ptr<Node> clone() const;

    /// The first node named `name` in depth-first order, this node included.
    Node* find(std::string_view name);

    /// The clock behaviours of this subtree run on; set for the whole tree by the scene.
    Clock* clock() const { return clock_; }
    void set_clock(Clock* clock);

    // --- templates ----------------------------------------------------------------------
    /// Marks this subtree as a template: it stays in the tree to be found and copied, but
    /// it is never drawn, never takes a click and its behaviours never run. Copies made
    /// with clone() are ordinary live nodes. Only before the node joins a clock.
    void mark_template();
    bool is_template() const { return template_; }
    /// True for a template and everything inside one.
    bool inside_template() const;

    // --- behaviours ---------------------------------------------------------------------
    Behaviour& add_behaviour(std::unique_ptr<Behaviour> behaviour);
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    template <class T>
    T* behaviour() const {
        for (const auto& b : behaviours_)
            if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
        return nullptr;
    }

    // --- depth-first lookups, own component first ----------------------------------------
    /// The k-th text label, image, button, input field or toggle inside this node; null past the end.
    Text* text_in(std::size_t k);
    Image* image_in(std::size_t k);
    Button* button_in(std::size_t k);
    InputField* input_in(std::size_t k);
    Toggle* toggle_in(std::size_t k);
    /// The node holding the k-th button inside this node (for the buttons of a row).
    Node* button_node_in(std::size_t k);
    /// The node holding the k-th image inside this node (to show or hide one picture).
    Node* image_node_in(std::size_t k);
    /// Every node of the subtree that has a button, depth-first, this node included.
    std::vector<Node*> button_nodes();

    // --- group opacity, inherited down the tree ------------------------------------------
    /// The group component, created with its defaults (shown) when the node has none.
    CanvasGroup& canvas_group();
    /// Opacity multiplied down from the root.
    float effective_opacity() const;
    bool effective_interactable() const;
    bool effective_blocks_input() const;

private:
    void attach_behaviours();

    Node* parent_ = nullptr;
    Clock* clock_ = nullptr;
    bool template_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace pq::engine
