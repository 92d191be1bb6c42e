#pragma once

#include <filesystem>
#include <vector>

#include "render/font_library.hpp"
#include "render/sdl_handles.hpp"

namespace pq::tools {

/// How the pictures are laid out: left to right, then the next row.
struct SheetLayout {
    int columns = 6;
    int shrink = 3;        ///< each picture drawn this many times smaller on each side
    int gap = 8;           ///< pixels between tiles and around the sheet
    int caption_px = 14;   ///< the file name under each tile
};

/// One picture of small copies of `pictures`, each with its file name (without ".png")
/// under it, in the order given. A picture that cannot be read is a RenderError naming it.
render::SurfacePtr make_contact_sheet(const std::vector<std::filesystem::path>& pictures, const SheetLayout& layout,
                                      render::FontLibrary& fonts);

}  // namespace pq::tools
