#pragma once

#include <string>
#include <string_view>

namespace pq::economy {

/// Text another player typed (a chat line, a display name), made fit to stand inside a
/// rich-text label: it reads as typed but can never open or close a colour, and it stays
/// on one line.
///
/// Labels read `<color=#RRGGBB>` and `</color>` as markup, and both need a '<'. Every '<'
/// becomes the full-width '＜', which no tag starts with, so a typed tag shows as the
/// text it is and the colours of the line around it stay whole. Line breaks and other
/// control characters become spaces, so one chat line is one log line.
std::string as_plain_text(std::string_view typed);

}  // namespace pq::economy
