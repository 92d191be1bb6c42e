#pragma once

#include "render/damage.hpp"
#include "render/draw_list.hpp"

namespace pq::render {

/// Adds to `damage` where `after` draws other pixels than `before`.
///
/// The two lists are paired item by item in order, each item with the one drawn for the
/// same source when there is one; a pair that draws the same pixels is left alone and every
/// other item, of either list, damages its bounds. Outside the damage the items left are the
/// same ones in the same order, so the pixels there are the same: that holds however the
/// pairing turns out, and the sources only help it find the pairs.
void add_changes(const DrawList& before, const DrawList& after, Damage& damage);

}  // namespace pq::render
