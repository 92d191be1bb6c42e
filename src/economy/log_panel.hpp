#pragma once

#include <string>

namespace pq::app {
class denglu;
}

namespace pq::economy {

/// The log panel under the battlefield: 15 line buttons that show the activity log or
/// the chat, its two tabs, and a read-only copy of the same lines. It offers the
/// controller the one operation that writes the activity log, and the redraw.
///
/// The chat view keeps its top button blank and puts the newest line on button 1, so
/// button k shows chat line Count - k, the one whose ids a tap on it uses.
class LogPanel {
public:
    explicit LogPanel(app::denglu& controller);

    /// Redraws both line lists from the log chosen by `int_rizhi`.
    void rizhi_dis();
    /// Appends an activity line, keeping the 15 newest, and redraws.
    void write_activity_log(std::string line);
    /// Appends a chat line with its ids, keeping the 14 newest; the panel turns to the chat.
    void write_chat_line(std::string line, int shared_equipment, int item_listing);

private:
    /// A tab: paints it chosen and the other not, and shows its log.
    void show_log(int int_rizhi);

    app::denglu& controller_;
};

}  // namespace pq::economy
