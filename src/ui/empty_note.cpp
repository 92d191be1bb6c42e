/*
 * Turns a list's empty flag into the 1 or 0 passed on for its note.
 */
#include "ui/empty_note.hpp"

#include <string>

#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::ui {

void show_empty_note(engine::Node& panel, bool empty) {
    Xianshi_text_dis(named_part(panel, empty_note_part), empty ? 1 : 0);
}

void show_empty_note(engine::Node& panel, bool empty, std::string_view text) {
    engine::Node& note = named_part(panel, empty_note_part);
    // Written even when the note is being hidden.
    set_label(note, 0, std::string(text));
    Xianshi_text_dis(note, empty ? 1 : 0);
}

}  // namespace pq::ui
