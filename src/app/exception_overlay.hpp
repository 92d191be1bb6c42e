#pragma once

#include <string>

#include "engine/log.hpp"

namespace pq::app {

class denglu;

/// Makes every unhandled failure visible: for a log message of type exception it puts
/// the trace, then an apology and the author's contact number, on the overlay
/// `endbutton` and shows it over everything. Its button "继续游戏" hides it again, so one
/// bad reply does not end the game; a later failure shows it anew with its own text.
/// Other log messages are ignored.
class ExceptionOverlay {
public:
    static constexpr std::string_view apology = "兄弟出错了,烦请您截个图,向作者反馈一下.";

    explicit ExceptionOverlay(denglu& controller) : controller_(controller) {}

    /// Subscribes `handler` to the log and wires the close button; the first step of the
    /// wake-up.
    void subscribe();

    void handler(const engine::LogMessage& message);

    /// The close button: hides the overlay, and play goes on underneath.
    void close();

    /// The overlay's text for a failure with this trace.
    std::string overlay_text(const std::string& trace) const;

private:
    denglu& controller_;
    engine::Log::Subscription subscription_;
};

}  // namespace pq::app
