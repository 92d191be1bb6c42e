/*
 * Owns the node tree of a scene and looks up controls by array and index. The arrays hold plain
 * pointers to nodes, so a registered node must outlive its entry.
 */
#include "engine/scene.hpp"

namespace pq::engine {

MissingControl::MissingControl(Control control)
    : std::runtime_error("the scene has no control " + to_string(control)), control_(control) {}

Scene::Scene(std::string name, Clock& clock)
    : name_(std::move(name)), clock_(clock), root_(std::make_unique<Node>("canvas")) {
    root_->size = {canvas_width, canvas_height};
    root_->set_clock(&clock_);
}

Node* Scene::find(Control control) const {
    const auto& entries = array(control.array);
    // Out of range and an empty slot both come back as null, which at() turns into MissingControl.
    if (control.index < 0 || static_cast<std::size_t>(control.index) >= entries.size()) return nullptr;
    return entries[static_cast<std::size_t>(control.index)];
}

Node& Scene::at(Control control) const {
    Node* node = find(control);
    if (node == nullptr) throw MissingControl(control);
    return *node;
}

void Scene::register_control(Control control, Node& node) {
    auto& entries = arrays_[static_cast<std::size_t>(control.array)];
    const auto index = static_cast<std::size_t>(control.index);
    // Registration may come in any order: index 3 in an empty array makes four slots, with 0 to 2
    // null until they are filled. A negative index must not get here.
    if (entries.size() <= index) entries.resize(index + 1, nullptr);
    entries[index] = &node;
}

}  // namespace pq::engine
