/*
 * Turns logged exceptions into a visible panel: `subscribe` connects `handler` to the log, and
 * `handler` fills and shows the overlay that `close` hides. The overlay is looked up by name on
 * each use, and a scene without it is tolerated throughout.
 */
#include "app/exception_overlay.hpp"

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

void ExceptionOverlay::subscribe() {
    // Subscribing comes before the node lookup, so failures logged during the wiring below already
    // reach `handler`.
    subscription_ = engine::Log::subscribe([this](const engine::LogMessage& message) { handler(message); });
    engine::Node* endbutton = controller_.scene.find_node(exception_overlay_name);
    if (!endbutton) return;
    if (engine::Node* button = endbutton->find(exception_overlay_close_name))
        controller_.on_click(*button, std::string(exception_overlay_close_name), [this] { close(); });
}

void ExceptionOverlay::close() {
    if (engine::Node* endbutton = controller_.scene.find_node(exception_overlay_name)) ui::Xianshi_dis(*endbutton, 0);
}

// A trace "T" gives "T", a line break, a space, the apology, then "QQ" directly followed by the
// contact number.
std::string ExceptionOverlay::overlay_text(const std::string& trace) const {
    return trace + "\n " + std::string(apology) + "QQ" + controller_.settings.contact_number;
}

void ExceptionOverlay::handler(const engine::LogMessage& message) {
    if (message.type != engine::LogType::exception) return;
    engine::Node* endbutton = controller_.scene.find_node(exception_overlay_name);
    if (!endbutton) return;  // a scene without the overlay: the log still has the failure
    if (engine::Text* label = endbutton->text_in(0)) label->text = overlay_text(message.trace);
    ui::Xianshi_dis(*endbutton, 1);
}

}  // namespace pq::app
