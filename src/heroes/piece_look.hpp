#pragma once

#include <cstddef>

#include "engine/node.hpp"
#include "model/records.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

// The images of a control that shows a piece (a bag row, a slot), depth-first.
inline constexpr std::size_t piece_tint = 0;     ///< the background, in the quality's faded colour
inline constexpr std::size_t piece_frame = 1;    ///< the frame, in the quality's solid colour
inline constexpr std::size_t piece_picture = 2;  ///< the piece's picture

/// Where a control shows a piece's name, lock mark and enhancement.
struct PieceLabels {
    std::size_t name;
    std::size_t lock;
    std::size_t enhancement;
};

/// Shows a piece on a bag row or a slot: name, "+n", the lock mark, the quality colours
/// and the picture. A number outside its table (kind, quality, level) leaves what it
/// would have set as it was.
void paint_piece(const app::denglu& controller, engine::Node& control, const model::wuqi& piece,
                 const PieceLabels& labels);

}  // namespace pq::heroes
