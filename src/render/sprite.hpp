#pragma once

#include "render/sdl_handles.hpp"

namespace pq::render {

/// A named image ready to draw.
///
/// Rounded boxes are nine-sliced: the `slice_pixels` border of the image keeps its size
/// (drawn `slice_canvas` canvas units wide) and only the middle stretches, so a panel of
/// any size keeps its round corners. Zero means the whole image stretches.
struct Sprite {
    SurfacePtr surface;
    int slice_pixels = 0;
    float slice_canvas = 0;
};

}  // namespace pq::render
