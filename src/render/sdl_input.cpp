#include "render/sdl_input.hpp"

namespace pq::render {

bool SdlInput::handle(const SDL_Event& event, engine::Node* root) {
    if (event.type == SDL_QUIT) return false;
    if (root != nullptr) dispatch(event, *root);
    if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);  // ours to free, used or not
    return true;
}

void SdlInput::dispatch(const SDL_Event& event, engine::Node& root) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                input_.pointer_down(root, window_.to_canvas(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion with the left button up is dropped, so the controller hears of moves during a
            // press only, not of hovering.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                input_.pointer_move(root, window_.to_canvas(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input_.pointer_up(root, window_.to_canvas(event.button.x, event.button.y));
                // Start taking text at once: keys pressed before the next frame belong to the field.
                follow_focus();
            }
            break;
        case SDL_MOUSEWHEEL: {
            // The position is asked from SDL rather than taken from the event, since the
            // controller needs to know what lies under the pointer.
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // One notch away from the user gives 1.0; with a flipped direction SDL reports -1.0,
            // which is negated back to 1.0. The controller then receives -1.0 in both cases.
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // Turning the wheel away from the user shows what is above: scroll back.
            input_.wheel(root, window_.to_canvas(x, y), -notches);
            break;
        }
        case SDL_TEXTINPUT: input_.type_text(root, event.text.text); break;
        case SDL_TEXTEDITING: input_.compose(root, event.edit.text); break;
        case SDL_TEXTEDITING_EXT:  // a composition too long for the plain event
            if (event.editExt.text != nullptr) input_.compose(root, event.editExt.text);
            break;
        case SDL_KEYDOWN: handle_key(event.key, root); break;
        default: break;
    }
}

void SdlInput::handle_key(const SDL_KeyboardEvent& key, engine::Node& root) {
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    const SDL_Keycode code = key.keysym.sym;
    if ((ctrl && code == SDLK_v) || (shift && code == SDLK_INSERT)) {
        if (char* clip = SDL_GetClipboardText()) {
            input_.paste(root, clip);
            SDL_free(clip);
        }
        return;
    }
    switch (code) {
        case SDLK_BACKSPACE: input_.key(root, EditKey::backspace); break;
        case SDLK_DELETE: input_.key(root, EditKey::erase_forward); break;
        case SDLK_LEFT: input_.key(root, EditKey::left); break;
        case SDLK_RIGHT: input_.key(root, EditKey::right); break;
        case SDLK_HOME: input_.key(root, EditKey::home); break;
        case SDLK_END: input_.key(root, EditKey::end); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input_.key(root, EditKey::submit); break;
        case SDLK_ESCAPE:
            // Esc leaves a field first; with none in use it is the game's (it closes a panel).
            if (input_.focused() != nullptr) input_.key(root, EditKey::cancel);
            else if (key.repeat == 0) clock_.press_key(static_cast<int>(code));
            break;
        default:
            // A key that types nothing into a field is the game's, as a key press.
            if (input_.focused() == nullptr && key.repeat == 0) clock_.press_key(static_cast<int>(code));
            break;
    }
}

void SdlInput::sync(engine::Node* root, const std::optional<PixelRect>& caret) {
    if (root != nullptr) input_.refresh(*root);
    const bool editing = root != nullptr && follow_focus();
    if (editing && caret) {
        // SDL expects this rectangle in window coordinates, hence the conversion.
        SDL_Rect rect = window_.to_window(*caret);
        SDL_SetTextInputRect(&rect);
    }
}

bool SdlInput::follow_focus() {
    const bool editing = input_.focused() != nullptr;
    // SDL is called only when its state differs from the focus, so running this after a click and
    // again in the same frame does no harm.
    if (editing && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!editing && SDL_IsTextInputActive()) SDL_StopTextInput();
    return editing;
}

}  // namespace pq::render
