#pragma once

#include "render/damage.hpp"
#include "render/draw_list.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// An output that keeps what it shows between frames: each frame redraws only where its
/// list draws other pixels than the last one drew, and a frame like the last draws nothing.
///
/// The renderer's target must keep its pixels from one update to the next (a surface, or a
/// texture the window copies to the screen), and nothing else may draw on it.
class RetainedCanvas {
public:
    explicit RetainedCanvas(const FrameSettings& settings);

    /// Brings the renderer's current target, `output` pixels large, to show `next`.
    /// Returns what was redrawn; empty when nothing changed.
    const Damage& update(SDL_Renderer* renderer, DrawList next, PixelSize output);

    /// Forgets what the target shows (it was drawn on, or lost): the next update draws it all.
    void invalidate() { valid_ = false; }

    /// The list last drawn.
    const DrawList& shown() const { return shown_; }

private:
    FrameSettings settings_;
    DrawList shown_;
    PixelSize size_;
    bool valid_ = false;
    Damage damage_;
};

}  // namespace pq::render
