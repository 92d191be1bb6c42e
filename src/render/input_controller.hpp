#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"
#include "engine/node.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// Editing keys an input field understands.
enum class EditKey { backspace, erase_forward, left, right, home, end, submit, cancel };

/// Turns pointer and keyboard input, in canvas units, into what the scene's controls do.
///
/// A press and release on the same control is a click: it goes to the topmost shown,
/// interactable, input-blocking click target under the pointer, then to the nearest node
/// with a button (its actions run), an input field (it takes the focus unless read-only)
/// or a toggle (it switches). A press that moves past the drag threshold scrolls the
/// scrolling container under it instead and clicks nothing; so does the wheel.
///
/// Scene authors: a panel that closes when tapped is a button the size of the panel; put
/// its content on a card node with an image and an empty button, so a tap on the card
/// reaches the card's button (which does nothing) and only the bare background closes.
///
/// No node pointer is kept across events without checking first that the node is still
/// in the tree and usable, so a panel that hides or a scene that is swapped never leaves
/// a dangling focus; each call takes the root as it is now.
class InputController {
public:
    explicit InputController(InputSettings settings) : settings_(settings) {}

    void pointer_down(engine::Node& root, engine::Vec2 point);
    void pointer_move(engine::Node& root, engine::Vec2 point);
    void pointer_up(engine::Node& root, engine::Vec2 point);
    /// `notches` > 0 scrolls the content up (towards its end), as a wheel turned towards the user.
    void wheel(engine::Node& root, engine::Vec2 point, float notches);

    /// Committed text (typed or from the input method) goes into the focused field.
    void type_text(engine::Node& root, std::string_view text);
    /// The input method's text still being composed, shown at the caret but not yet in the field.
    void compose(engine::Node& root, std::string_view text);
    void key(engine::Node& root, EditKey key);
    /// Pasted text, line breaks and control characters dropped (fields are one line).
    void paste(engine::Node& root, std::string_view text);

    /// Drops the focus when the focused field is gone, hidden, disabled or read-only.
    void refresh(engine::Node& root);
    /// Gives the focus to `field` directly, as a tap on it would; false when it cannot take
    /// typing (not shown, disabled or read-only).
    bool focus(engine::Node& root, engine::Node& field);
    void clear_focus();

    /// For drawing: the focused field (compare only; may be null), its caret as a byte
    /// offset into the field's text, and the composition in progress.
    const engine::Node* focused() const { return focused_; }
    std::size_t caret() const { return caret_; }
    const std::string& composition() const { return composition_; }

private:
    void track_root(engine::Node& root);
    engine::InputField* focused_field(engine::Node& root);
    engine::Node* scroll_container_at(engine::Node& root, engine::Vec2 point, engine::Node* hit);
    void activate(engine::Node& root, engine::Node& receiver);
    void insert(engine::Node& root, std::string_view text);

    InputSettings settings_;
    const engine::Node* root_ = nullptr;

    engine::Node* focused_ = nullptr;
    std::size_t caret_ = 0;
    std::string composition_;

    bool pressed_ = false;
    bool dragging_ = false;
    engine::Node* press_receiver_ = nullptr;  // compared, never followed
    engine::Node* drag_container_ = nullptr;  // followed only after a check
    engine::Vec2 press_point_;
    engine::Vec2 last_point_;
};

}  // namespace pq::render
