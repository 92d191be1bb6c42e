#pragma once

#include "engine/node.hpp"

namespace pq::engine {

/// Places the children of every vertical or grid container in the subtree and keeps each
/// scrollable container's scroll inside its content. Free containers keep the positions
/// their children were given. Drawing and hit testing call it first.
///
/// Vertical: children stacked downwards from the top edge (inside the padding), centred
/// horizontally, `spacing` apart. Grid: children take the cell size and fill rows left to
/// right from the top, the rows centred horizontally.
void arrange(Node& root);

/// What arrange() does for one container, leaving its children's own children alone: for
/// a walk that visits only part of the tree, as drawing does, skipping hidden branches.
void arrange_children(Node& container);

/// The height of a container's content as its layout places it (its own height for free).
float content_height(const Node& container);

/// How far a container can scroll: the content's overflow, 0 when it fits.
float max_scroll(const Node& container);

}  // namespace pq::engine
