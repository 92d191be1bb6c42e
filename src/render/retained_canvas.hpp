#pragma once

#include "render/damage.hpp"
#include "render/draw_list.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// An output that keeps what it shows between frames: each frame redraws only where its
/// list draws other pixels than the last one drew, and a frame like the last draws nothing.
///
///     const Damage& changed = canvas.take(painter.record(...), size);
///     if (!changed.empty()) canvas.paint(renderer);
///
/// The renderer's target must keep its pixels from one update to the next (a surface, or a
/// texture the window copies to the screen), and nothing else may draw on it.
class RetainedCanvas {
public:
    explicit RetainedCanvas(const FrameSettings& settings);

    /// Takes the next frame, `output` pixels large, and works out where it draws other
    /// pixels than the frame shown. Returns that damage; empty when nothing changed.
    const Damage& take(DrawList next, PixelSize output);

    /// Redraws the damage of the frame last taken onto the renderer's current target.
    void paint(SDL_Renderer* renderer) const;

    /// Forgets what the target shows (it was drawn on, or lost): the next update draws it all.
    void invalidate() { valid_ = false; }

    /// The frame last taken.
    const DrawList& shown() const { return shown_; }

private:
    FrameSettings settings_;
    DrawList shown_;
    PixelSize size_;
    bool valid_ = false;
    Damage damage_;
};

}  // namespace pq::render
