#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.hpp"

namespace pq::render {

/// A stretch of text drawn in one colour.
struct RichSpan {
    std::string text;
    engine::Color color;

    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

/// Splits a label's text into runs of one colour.
///
/// `<color=#RRGGBB>` and `<color=#RRGGBBAA>` open a colour (six digits are opaque) and
/// `</color>` returns to the enclosing one; tags nest. Text outside any tag takes `base`.
/// Anything else that looks like a tag (another name, a malformed colour) is ordinary
/// text, a `</color>` with nothing open is dropped and a tag left open runs to the end,
/// so text from the server can never break a label. Empty runs are left out.
std::vector<RichSpan> parse_rich_text(std::string_view text, engine::Color base);

/// The text without its colour tags, as it reads on screen.
std::string plain_text(std::string_view text);

}  // namespace pq::render
