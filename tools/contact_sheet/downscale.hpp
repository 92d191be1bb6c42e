#pragma once

#include "render/sdl_handles.hpp"

namespace pq::tools {

/// `source` made `factor` times smaller on each side, each pixel the average of the block
/// it stands for (blocks cut by the right and bottom edges average what they hold), so
/// small text stays a grey smudge instead of breaking into dots. Any pixel format in,
/// RGBA out.
render::SurfacePtr downscale(SDL_Surface* source, int factor);

}  // namespace pq::tools
