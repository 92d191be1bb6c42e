#pragma once

#include <vector>

#include "render/pixel_area.hpp"

namespace pq::render {

/// The parts of the output a frame redraws: a few rectangles. One that meets another is
/// joined with it, and past the limit they all become the one rectangle that holds them,
/// so redrawing never visits the same pixel twice and the count stays small.
class Damage {
public:
    explicit Damage(int max_rects = 8);

    void add(const SDL_Rect& rect);
    void clear() { rects_.clear(); }

    bool empty() const { return rects_.empty(); }
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    /// Pixels covered; the rectangles never overlap.
    long long area() const;

private:
    int max_rects_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace pq::render
