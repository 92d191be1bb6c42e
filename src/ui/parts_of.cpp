/*
 * Wraps the node's lookups by position or name: the pointer that comes back is checked, and the
 * caller gets a reference or a std::logic_error.
 */
#include "ui/parts_of.hpp"

#include <stdexcept>

namespace pq::ui {

namespace {

// Being [[noreturn]], it lets each caller dereference its pointer right after the null check. The
// message reads like: "row" has no label 1.
[[noreturn]] void missing(const engine::Node& control, std::string_view what, std::size_t k) {
    throw std::logic_error("\"" + control.name + "\" has no " + std::string(what) + " " + std::to_string(k));
}

}  // namespace

engine::Text& label(engine::Node& control, std::size_t k) {
    engine::Text* text = control.text_in(k);
    if (text == nullptr) missing(control, "label", k);
    return *text;
}

engine::Image& picture(engine::Node& control, std::size_t k) {
    engine::Image* image = control.image_in(k);
    if (image == nullptr) missing(control, "image", k);
    return *image;
}

engine::Node& picture_node(engine::Node& control, std::size_t k) {
    engine::Node* node = control.image_node_in(k);
    if (node == nullptr) missing(control, "image", k);
    return *node;
}

void set_label(engine::Node& control, std::size_t k, std::string text) { label(control, k).text = std::move(text); }

// Builds its own message because missing() reports a position, and this lookup has only a name.
engine::Node& named_part(engine::Node& control, std::string_view name) {
    engine::Node* part = control.find(name);
    if (part == nullptr) throw std::logic_error("\"" + control.name + "\" has no part named \"" + std::string(name) + "\"");
    return *part;
}

}  // namespace pq::ui
