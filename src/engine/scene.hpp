#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/clock.hpp"
#include "engine/controls.hpp"
#include "engine/node.hpp"

namespace pq::engine {

/// A control the code asked for that the scene does not have: the scene is broken.
class MissingControl : public std::runtime_error {
public:
    explicit MissingControl(Control control);
    Control control() const { return control_; }

private:
    Control control_;
};

/// A loaded scene: the node tree under a root the size of the canvas, the control arrays
/// that address its controls, and the clock its behaviours run on.
class Scene {
public:
    static constexpr float canvas_width = 1080.0f;
    static constexpr float canvas_height = 1920.0f;

    Scene(std::string name, Clock& clock);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Node& root() { return *root_; }
    Clock& clock() { return clock_; }

    /// The control, or MissingControl when the scene lacks it.
    Node& at(Control control) const;
    /// The control, or null.
    Node* find(Control control) const;
    /// Every entry of one array, index order.
    const std::vector<Node*>& array(ControlArray array) const {
        return arrays_[static_cast<std::size_t>(array)];
    }

    /// Registers `node` in an array; the loader checks indices before it calls this.
    void register_control(Control control, Node& node);

    /// The first node named `name`, depth-first from the root.
    Node* find_node(std::string_view node_name) const { return root_->find(node_name); }

private:
    std::string name_;
    Clock& clock_;
    std::unique_ptr<Node> root_;
    std::array<std::vector<Node*>, control_array_count> arrays_;
};

}  // namespace pq::engine
