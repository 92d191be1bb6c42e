/*
 * Writes a switch row's text and colour; without label 1, label() throws before either changes.
 */
#include "ui/switch_state.hpp"

#include <string>

#include "ui/parts_of.hpp"

namespace pq::ui {

void show_switch(engine::Node& row, bool on) {
    engine::Text& state = label(row, 1);
    state.text = std::string(on ? switch_on_text : switch_off_text);
    state.color = on ? switch_on_color : switch_off_color;
}

}  // namespace pq::ui
