/*
 * Shows and hides nodes through their canvas group, keeping opacity and input handling in step so
 * a hidden node takes no clicks. Any nonzero value shows.
 */
#include "ui/visibility.hpp"

namespace pq::ui {

namespace {

void set_visible(engine::Node& obj, int sz) {
    engine::CanvasGroup& group = obj.canvas_group();
    const bool shown = sz != 0;
    group.opacity = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocks_input = shown;
}

}  // namespace

void Xianshi_dis(engine::Node& obj, int sz) { set_visible(obj, sz); }
void Xianshi_image_dis(engine::Node& obj, int sz) { set_visible(obj, sz); }
void Xianshi_text_dis(engine::Node& obj, int sz) { set_visible(obj, sz); }
void Xianshi_input_dis(engine::Node& obj, int sz) { set_visible(obj, sz); }

// A node without a group counts as shown; partial opacity does not.
bool is_shown(const engine::Node& obj) { return (obj.group ? obj.group->opacity : 1.0f) == 1.0f; }

}  // namespace pq::ui
