#pragma once

#include <memory>
#include <string_view>

#include "engine/clock.hpp"

namespace pq::engine {

class Node;

/// A small per-node component with logic of its own (a notice's fade, a damage number).
///
/// Behaviours are copied with their node; the copy is bound to the new node before it
/// is attached, so a behaviour that drives "its own node" drives the copy. Scene files
/// create them by `type()` through the behaviour factory (engine/scene_loader.hpp).
/// A behaviour inside a template (Node::is_template) is never attached: only copies run.
class Behaviour {
public:
    virtual ~Behaviour() = default;

    /// The name of this kind of behaviour in scene files, e.g. "text_dis".
    virtual std::string_view type() const = 0;
    virtual std::unique_ptr<Behaviour> clone() const = 0;

    /// Called once the behaviour sits on `owner`; subscribe to the clock here.
    virtual void attach(Node& owner, Clock& clock) = 0;

    /// The node this behaviour sits on; set by the node before `attach`.
    Node* owner() const { return owner_; }

protected:
    Node* owner_ = nullptr;

private:
    friend class Node;
};

}  // namespace pq::engine
