/*
 * Sets children's positions from their container's size, padding, spacing and scroll, and measures
 * how tall the content is. The tree is walked parent first, because a grid sets the size its
 * children's own layouts then start from. Scroll is clamped against the measured height before
 * anything is placed, so measuring and placing must follow the same rules.
 */
#include "engine/layout.hpp"

#include <algorithm>
#include <cmath>

namespace pq::engine {

namespace {

int grid_columns(const Node& container, const Layout& layout) {
    // The last column needs no gap after it, hence one extra spacing: width 1000, padding 20,
    // spacing 10 and cells of 230 give 970 / 240, so 4 columns.
    const float usable = container.size.x - 2 * layout.padding + layout.spacing;
    const float step = layout.cell.x + layout.spacing;
    if (step <= 0) return 1;
    // At least one column, even for a cell wider than the container, as callers divide by the
    // result.
    return std::max(1, static_cast<int>(std::floor(usable / step)));
}

void arrange_vertical(Node& container, const Layout& layout) {
    float top = container.size.y / 2 - layout.padding + layout.scroll;
    for (const auto& child : container.children()) {
        const float height = child->size.y * child->scale.y;
        // Positions are centres: with height 400, padding 10 and no scroll, a first child 100 tall
        // sits at 190 - 50 = 140.
        child->position = {0.0f, top - height / 2};
        top -= height + layout.spacing;
    }
}

void arrange_grid(Node& container, const Layout& layout) {
    const int columns = grid_columns(container, layout);
    const float row_width = columns * layout.cell.x + (columns - 1) * layout.spacing;
    // A full row is centred; a shorter last row starts at the same left edge.
    const float left = -row_width / 2;
    const float top = container.size.y / 2 - layout.padding + layout.scroll;
    int i = 0;
    for (const auto& child : container.children()) {
        const int row = i / columns;
        const int column = i % columns;
        child->size = layout.cell;
        child->position = {left + column * (layout.cell.x + layout.spacing) + layout.cell.x / 2,
                           top - row * (layout.cell.y + layout.spacing) - layout.cell.y / 2};
        ++i;
    }
}

}  // namespace

float content_height(const Node& container) {
    if (!container.layout) return container.size.y;
    const Layout& layout = *container.layout;
    const auto count = static_cast<int>(container.child_count());
    switch (layout.kind) {
        case Layout::Kind::free: return container.size.y;
        case Layout::Kind::vertical: {
            float height = 2 * layout.padding;
            for (const auto& child : container.children()) height += child->size.y * child->scale.y;
            if (count > 1) height += (count - 1) * layout.spacing;
            return height;
        }
        case Layout::Kind::grid: {
            const int columns = grid_columns(container, layout);
            // Rounds up, so 7 children in 3 columns take 3 rows.
            const int rows = (count + columns - 1) / columns;
            // Without this, an empty grid would count -1 gaps.
            if (rows == 0) return 2 * layout.padding;
            return 2 * layout.padding + rows * layout.cell.y + (rows - 1) * layout.spacing;
        }
    }
    return container.size.y;
}

float max_scroll(const Node& container) {
    return std::max(0.0f, content_height(container) - container.size.y);
}

void arrange_children(Node& container) {
    if (!container.layout) return;
    Layout& layout = *container.layout;
    // Clamped again on every pass, so a scroll left too large by shrinking content is pulled back.
    layout.scroll = layout.scrollable ? std::clamp(layout.scroll, 0.0f, max_scroll(container)) : 0.0f;
    if (layout.kind == Layout::Kind::vertical) arrange_vertical(container, layout);
    if (layout.kind == Layout::Kind::grid) arrange_grid(container, layout);
}

void arrange(Node& root) {
    arrange_children(root);
    for (const auto& child : root.children()) arrange(*child);
}

}  // namespace pq::engine
