/*
 * Compares draw steps by their visible result and numbers pictures.
 */
#include "render/draw_list.hpp"

#include <atomic>

namespace pq::render {

namespace {

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool same_draw_colour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

bool draws_same(const DrawItem& a, const DrawItem& b) {
    // Bounds are compared instead of clips, so different clips that cut `dest` alike still match.
    return a.texture == b.texture && a.picture == b.picture && same_rect(a.dest, b.dest) && same_rect(a.bounds(), b.bounds()) &&
           same_draw_colour(a.color, b.color) && a.blend == b.blend;
}

std::uint64_t new_picture_id() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, as only uniqueness matters; 0 stays the default.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace pq::render
