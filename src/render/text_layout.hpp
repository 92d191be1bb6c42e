#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "render/rich_text.hpp"

namespace pq::render {

/// One run of a laid-out line: text of one colour starting `x` from the line's start.
struct TextPiece {
    std::string text;
    engine::Color color;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;  ///< without trailing spaces
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;  ///< of the widest line
};

/// The advance of a piece of text (one font, one size), in the unit the layout works in.
using MeasureText = std::function<float(std::string_view)>;

/// Breaks coloured text into lines no wider than `max_width` (no limit when it is 0 or
/// less). Latin words break at spaces; CJK text breaks between any two characters, except
/// before closing punctuation; a word wider than the line is cut between characters.
/// "\n" always starts a new line. Spaces at the start of a wrapped line are dropped.
TextBlock layout_text(const std::vector<RichSpan>& spans, float max_width, const MeasureText& measure);

}  // namespace pq::render
