/*
 * Finds the topmost visible panel by walking the node tree and clicks its close control when Esc
 * is pressed. The search keeps overwriting one result, so the last panel visited wins.
 */
#include "ui/escape_key.hpp"

#include <string_view>

namespace pq::ui {

namespace {

constexpr std::string_view card_name = "card";
constexpr std::string_view close_button_name = "close_button";

bool shown_here(const engine::Node& node) {
    // A node without a group counts as shown; one with a group must be both visible and
    // interactable.
    return !node.group || (node.group->opacity > 0.0f && node.group->interactable);
}

/// Records `node` when it is a panel, with its close control: its close button, else
/// its own button when it closes on a tap outside its card.
void note_panel(engine::Node& node, EscapeKey::TopPanel& found) {
    bool has_card = false;
    bool has_close_button = false;
    engine::Node* close = nullptr;
    for (const auto& child : node.children()) {
        if (child->name == card_name) has_card = true;
        if (child->name == close_button_name) {
            has_close_button = true;
            // A hidden close button still marks the node as a panel, but is not taken as its
            // control.
            if (child->button && shown_here(*child)) close = child.get();
        }
    }
    if (!has_card && !has_close_button) return;
    if (!close && has_card && node.button) close = &node;
    found = {&node, close};
}

void walk(engine::Node& node, EscapeKey::TopPanel& found) {
    // A hidden node rules out everything beneath it.
    if (!shown_here(node)) return;
    // Parents are recorded before their children, so a nested panel replaces the one around it.
    note_panel(node, found);
    for (const auto& child : node.children()) walk(*child, found);
}

}  // namespace

EscapeKey::EscapeKey(engine::Scene& scene)
    : frame_(scene.clock().on_frame([&scene] {
          if (scene.clock().key_down(key_code)) close_top_panel(scene.root());
      })) {}

EscapeKey::TopPanel EscapeKey::top_panel(engine::Node& root) {
    TopPanel found;
    walk(root, found);
    return found;
}

bool EscapeKey::close_top_panel(engine::Node& root) {
    const TopPanel top = top_panel(root);
    // There is no fallback to a lower panel here.
    if (!top.close) return false;
    top.close->button->click();
    return true;
}

}  // namespace pq::ui
