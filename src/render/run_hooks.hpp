#pragma once

#include <functional>

#include "engine/node.hpp"

namespace pq::render {

/// What the run loop asks the application each frame.
struct RunHooks {
    /// The tree on screen now; the application may swap scenes between calls. Null draws
    /// an empty canvas.
    std::function<engine::Node*()> root;
    /// True ends the loop (the game asked to quit). Closing the window ends it too.
    std::function<bool()> should_quit;
    /// A tree drawn over the scene each frame (the platform's toasts); optional. It takes
    /// no input.
    std::function<engine::Node*()> overlay;
    /// A new UI scale for the window (its size over the base size), or 0 for none; optional.
    std::function<float()> window_scale;
};

}  // namespace pq::render
