#pragma once

#include "engine/clock.hpp"
#include "render/input_controller.hpp"
#include "render/window.hpp"

namespace pq::render {

/// Feeds SDL's mouse, wheel, keyboard and text events to the input controller, and keeps
/// SDL's text input (and the input method's window) on exactly while a field has the focus.
class SdlInput {
public:
    /// Keys pressed while no field takes typing go to `clock`, for the frame to see.
    SdlInput(Window& window, InputController& input, engine::Clock& clock)
        : window_(window), input_(input), clock_(clock) {}

    /// Handles one event against the tree on screen (may be null). False asks to quit.
    bool handle(const SDL_Event& event, engine::Node* root);

    /// After the frame's events and ticks: text input on or off, the caret's place for the IME.
    void sync(engine::Node* root, const std::optional<PixelRect>& caret);

private:
    void dispatch(const SDL_Event& event, engine::Node& root);
    void handle_key(const SDL_KeyboardEvent& key, engine::Node& root);
    /// Turns SDL text input on while a field has focus and off otherwise; true while editing.
    bool follow_focus();

    Window& window_;
    InputController& input_;
    engine::Clock& clock_;
};

}  // namespace pq::render
