/*
 * Intersects boxes by their edges, then converts back to centre and half extents; boxes that only
 * share an edge give an empty box there.
 */
#include "engine/geometry.hpp"

#include <algorithm>

namespace pq::engine {

Box Box::intersect(const Box& other) const {
    const float l = std::max(left(), other.left());
    const float r = std::min(right(), other.right());
    const float b = std::max(bottom(), other.bottom());
    const float t = std::min(top(), other.top());
    if (r <= l || t <= b) return Box{{(l + r) / 2, (b + t) / 2}, {0, 0}};
    return Box{{(l + r) / 2, (b + t) / 2}, {(r - l) / 2, (t - b) / 2}};
}

}  // namespace pq::engine
