/*
 * Collects the areas to redraw as rectangles that do not overlap: add() absorbs each stored one
 * that meets the newcomer, which lets area() simply sum them.
 */
#include "render/damage.hpp"

#include <algorithm>

namespace pq::render {

Damage::Damage(int max_rects) : max_rects_(std::max(1, max_rects)) {}

void Damage::add(const SDL_Rect& rect) {
    if (is_empty(rect)) return;
    SDL_Rect joined = rect;
    // Joining two rectangles can make the result meet a third, so look again after each join.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (is_empty(overlap(*it, joined))) continue;
            joined = enclosing(*it, joined);
            // Erasing invalidates the iterator, hence the break and a new search with the larger
            // rectangle.
            rects_.erase(it);
            grew = true;
            break;
        }
    }
    rects_.push_back(joined);
    // With a limit of 8, a ninth separate rectangle merges them all.
    if (static_cast<int>(rects_.size()) > max_rects_) {
        SDL_Rect all{};
        for (const SDL_Rect& r : rects_) all = enclosing(all, r);
        rects_.assign(1, all);
    }
}

long long Damage::area() const {
    long long total = 0;
    for (const SDL_Rect& r : rects_) total += render::area(r);
    return total;
}

}  // namespace pq::render
