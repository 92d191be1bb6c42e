/*
 * Turns successive draw lists into the areas to repaint. take() compares the new list with the
 * kept one and leaves the result in damage_, which paint() then replays, so take() comes first in
 * each frame.
 */
#include "render/retained_canvas.hpp"

#include "render/frame_diff.hpp"
#include "render/raster.hpp"

namespace pq::render {

RetainedCanvas::RetainedCanvas(const FrameSettings& settings)
    : settings_(settings), damage_(settings.max_damage_rects) {}

const Damage& RetainedCanvas::take(DrawList next, PixelSize output) {
    const SDL_Rect everything{0, 0, output.width, output.height};
    damage_.clear();
    if (valid_ && output == size_) {
        Damage changed(settings_.max_damage_rects);
        add_changes(shown_, next, changed);
        // Clipped so that the area compared below counts only pixels of the output.
        for (const SDL_Rect& rect : changed.rects()) damage_.add(overlap(rect, everything));
        // Past a share of the output, one pass over it all costs less than many over parts.
        if (static_cast<double>(damage_.area()) >= settings_.full_redraw_share * static_cast<double>(area(everything))) {
            damage_.clear();
            damage_.add(everything);
        }
    } else {
        damage_.add(everything);
    }
    // Replaced only after the comparison, which needs the old list; paint() draws from the new
    // one.
    shown_ = std::move(next);
    size_ = output;
    valid_ = true;
    return damage_;
}

void RetainedCanvas::paint(SDL_Renderer* renderer) const {
    for (const SDL_Rect& rect : damage_.rects()) render::paint(renderer, shown_, rect);
}

}  // namespace pq::render
