#pragma once

#include "engine/clock.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace pq::ui {

/// Esc, as a desktop player expects it: closes the panel on top the way its own close
/// control does, so whatever that control does on closing (resetting the menu bar,
/// dropping edits) happens too.
///
/// Panels are known by the scene's habits: a panel that closes when tapped outside is a
/// button with a child named "card"; a screen with a close button has a child named
/// "close_button". The panel on top is the last one shown in drawing order. A panel with
/// no close control (the sign-in panel) keeps Esc to itself, so nothing beneath it closes.
class EscapeKey {
public:
    static constexpr int key_code = 27;

    struct TopPanel {
        engine::Node* panel = nullptr;  ///< null when no panel is shown
        engine::Node* close = nullptr;  ///< its close control; null when it has none
    };

    /// Watches the frame's keys of the scene's clock.
    explicit EscapeKey(engine::Scene& scene);

    static TopPanel top_panel(engine::Node& root);
    /// Clicks the top panel's close control; false when there is nothing to close.
    static bool close_top_panel(engine::Node& root);

private:
    engine::Clock::Subscription frame_;
};

}  // namespace pq::ui
