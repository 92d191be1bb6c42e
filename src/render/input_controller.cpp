/*
 * Keeps the state of a press, a drag and a text focus between events and applies each event to the
 * tree it is given. A press records the click receiver and the scrolling container; moves may turn
 * it into a drag; the release either ends the drag or activates the receiver. Text and keys first
 * pass through focused_field, which drops a focus that can no longer be used and repairs the
 * caret. Stored node pointers are looked up in the current tree before they are followed.
 */
#include "render/input_controller.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/layout.hpp"
#include "engine/placement.hpp"
#include "render/utf8.hpp"

namespace pq::render {

using engine::Node;
using engine::Placement;
using engine::Vec2;

namespace {

/// Where `wanted` is drawn now; nothing when it left the tree or sits in a hidden branch.
std::optional<Placement> visible_placement(Node& root, const Node* wanted) {
    std::optional<Placement> found;
    if (wanted == nullptr) return found;
    // The walk compares addresses only, so `wanted` may point to a node that has left the tree.
    engine::for_each_visible(root, [&](const Placement& p) {
        if (p.node == wanted) found = p;
    });
    return found;
}

bool scrolls(const Node& node) { return node.layout && node.layout->scrollable; }

bool is_ancestor_or_self(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n != nullptr; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

/// One line of text: no line breaks, no control characters, malformed bytes as U+FFFD.
std::string single_line(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = next_code_point(text, pos);
        // Control characters vanish without leaving a space: "a", a line break and "b" become
        // "ab". Tabs go the same way.
        if (cp < 0x20 || cp == 0x7F) continue;
        append_utf8(out, cp);
    }
    return out;
}

}  // namespace

void InputController::track_root(Node& root) {
    // A different root makes the stored nodes meaningless, so the focus and a press in progress
    // are forgotten; a release that follows then does nothing.
    if (root_ == &root) return;
    root_ = &root;
    clear_focus();
    pressed_ = dragging_ = false;
    press_receiver_ = drag_container_ = nullptr;
}

void InputController::clear_focus() {
    focused_ = nullptr;
    caret_ = 0;
    composition_.clear();
}

// Gate for every edit: returns the field only while its node is shown, interactable and writable,
// and otherwise clears the focus. The placement test comes first because `focused_` must not be
// followed until it has been found in the tree.
engine::InputField* InputController::focused_field(Node& root) {
    if (focused_ == nullptr) return nullptr;
    const auto placement = visible_placement(root, focused_);
    if (!placement || !placement->interactable || !focused_->input || focused_->input->read_only) {
        clear_focus();
        return nullptr;
    }
    engine::InputField& field = *focused_->input;
    // The game may have rewritten the text since: keep the caret on a character boundary.
    caret_ = std::min(caret_, field.text.size());
    // UTF-8 continuation bytes look like 10xxxxxx. With a three-byte character at offsets 3 to 5,
    // a caret at 5 steps back to 3.
    while (caret_ > 0 && caret_ < field.text.size() && (static_cast<unsigned char>(field.text[caret_]) & 0xC0) == 0x80)
        --caret_;
    return &field;
}

void InputController::refresh(Node& root) {
    track_root(root);
    focused_field(root);
}

// A refusal leaves the present focus as it was; success puts the caret after the last character.
bool InputController::focus(Node& root, Node& field) {
    track_root(root);
    const auto placement = visible_placement(root, &field);
    if (!placement || !placement->interactable || !field.input || field.input->read_only) return false;
    focused_ = &field;
    caret_ = field.input->text.size();
    composition_.clear();
    return true;
}

Node* InputController::scroll_container_at(Node& root, Vec2 point, Node* hit) {
    // A scrolling list drawn above the node that took the press wins (the gaps between
    // its rows belong to it); otherwise the nearest scrolling ancestor of that node.
    Node* above = nullptr;
    // A later match overwrites an earlier one, so the last qualifying container in the walk is
    // used. It must be `hit` itself or lie below it in the tree, unless nothing was hit.
    engine::for_each_visible(root, [&](const Placement& p) {
        if (scrolls(*p.node) && p.interactable && p.box.contains(point) && p.clip.contains(point) &&
            (hit == nullptr || is_ancestor_or_self(hit, p.node)))
            above = p.node;
    });
    if (above != nullptr) return above;
    for (Node* n = hit; n != nullptr; n = n->parent())
        if (scrolls(*n)) return n;
    return nullptr;
}

void InputController::pointer_down(Node& root, Vec2 point) {
    track_root(root);
    // The hit test reads positions, so the layout is brought up to date first.
    engine::arrange(root);
    Node* hit = engine::hit_test(root, point);
    pressed_ = true;
    dragging_ = false;
    press_point_ = last_point_ = point;
    // Both nodes are fixed at the press: the release must find the same receiver, and a drag keeps
    // its container even when the pointer leaves it.
    press_receiver_ = engine::click_receiver(hit);
    drag_container_ = scroll_container_at(root, point, hit);
}

void InputController::pointer_move(Node& root, Vec2 point) {
    track_root(root);
    if (!pressed_) return;
    if (!dragging_) {
        // Distance is taken from the press point, not the last move, so slow movement adds up.
        // With a threshold of 10, a move of (6, 8) is exactly 10 and counts as a drag.
        if (std::hypot(point.x - press_point_.x, point.y - press_point_.y) < settings_.drag_threshold) return;
        // With nothing to scroll the press never becomes a drag, so a release on the same control
        // still clicks.
        if (drag_container_ == nullptr) return;
        dragging_ = true;
    }
    const auto placement = visible_placement(root, drag_container_);
    // If the container has gone, `dragging_` stays set, so the coming release still does not
    // click.
    if (!placement || !scrolls(*drag_container_)) {
        drag_container_ = nullptr;
        return;
    }
    engine::Layout& layout = *drag_container_->layout;
    // Content follows the pointer: dragging up (y grows) scrolls towards the end.
    layout.scroll = std::clamp(layout.scroll + (point.y - last_point_.y), 0.0f, engine::max_scroll(*drag_container_));
    last_point_ = point;
}

void InputController::pointer_up(Node& root, Vec2 point) {
    track_root(root);
    if (!pressed_) return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    // The tree may have changed since the press, so the receiver is worked out afresh and merely
    // compared with the stored one.
    engine::arrange(root);
    Node* receiver = engine::click_receiver(engine::hit_test(root, point));
    if (receiver == nullptr || receiver != press_receiver_) {
        // Releasing over no control drops the focus; releasing over a different control leaves it
        // alone.
        if (receiver == nullptr) clear_focus();
        return;
    }
    activate(root, *receiver);
}

void InputController::activate(Node& root, Node& receiver) {
    // Activating something else ends the editing before its action runs; tapping the focused field
    // again keeps the focus and moves the caret to the end.
    if (&receiver != focused_) clear_focus();
    if (receiver.button) {
        receiver.button->click();  // may rebuild the tree: nothing of it is touched after
    } else if (receiver.input) {
        focus(root, receiver);
    } else if (receiver.toggle) {
        receiver.toggle->set_on(!receiver.toggle->is_on());
    }
}

void InputController::wheel(Node& root, Vec2 point, float notches) {
    track_root(root);
    engine::arrange(root);
    Node* container = scroll_container_at(root, point, engine::hit_test(root, point));
    if (container == nullptr) return;
    engine::Layout& layout = *container->layout;
    layout.scroll = std::clamp(layout.scroll + notches * settings_.wheel_step, 0.0f, engine::max_scroll(*container));
}

void InputController::insert(Node& root, std::string_view text) {
    engine::InputField* field = focused_field(root);
    if (field == nullptr || text.empty()) return;
    // The limit counts characters while the caret and `end` count bytes. With a limit of 5 and 3
    // characters held, inserting "abcd" leaves room for 2, so "ab" goes in and the rest is
    // dropped.
    const std::size_t held = code_point_count(field->text);
    const auto limit = static_cast<std::size_t>(std::max(0, settings_.max_field_chars));
    if (held >= limit) return;
    std::size_t room = limit - held;
    std::size_t end = 0;
    while (end < text.size() && room > 0) {
        end = next_boundary(text, end);
        --room;
    }
    field->text.insert(caret_, text.substr(0, end));
    caret_ += end;
}

void InputController::type_text(Node& root, std::string_view text) {
    // Committed text takes the place of the composition, so the composition is cleared even if
    // nothing can be inserted.
    composition_.clear();
    insert(root, single_line(text));
}

void InputController::paste(Node& root, std::string_view text) { insert(root, single_line(text)); }

void InputController::compose(Node& root, std::string_view text) {
    if (focused_field(root) == nullptr) return;
    composition_ = single_line(text);
}

void InputController::key(Node& root, EditKey key) {
    engine::InputField* field = focused_field(root);
    if (field == nullptr) return;
    // Cancel is let through and drops the focus together with the unfinished composition.
    if (!composition_.empty() && key != EditKey::cancel) return;  // the input method owns the keys while composing
    std::string& text = field->text;
    switch (key) {
        case EditKey::backspace:
            if (caret_ > 0) {
                // Offsets are bytes, so removal spans a whole character: backspace after a
                // three-byte character erases three bytes.
                const std::size_t start = previous_boundary(text, caret_);
                text.erase(start, caret_ - start);
                caret_ = start;
            }
            break;
        case EditKey::erase_forward:
            if (caret_ < text.size()) text.erase(caret_, next_boundary(text, caret_) - caret_);
            break;
        case EditKey::left: caret_ = previous_boundary(text, caret_); break;
        case EditKey::right: caret_ = next_boundary(text, caret_); break;
        case EditKey::home: caret_ = 0; break;
        case EditKey::end: caret_ = text.size(); break;
        case EditKey::submit:
        case EditKey::cancel: clear_focus(); break;
    }
}

}  // namespace pq::render
