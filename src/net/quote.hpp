#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pq::net {

/// Text from the wire as an error message shows it: control bytes (below U+0020 and
/// U+007F) written as \xNN. A message travels as a C string through the exception and the
/// log, so a NUL byte would cut it short, and the other control bytes would garble the
/// screen that shows it.
std::string escape_controls(std::string_view text);

/// The same in double quotes, cut after `max_bytes` at a character boundary ("..." marks
/// the cut).
std::string quote_wire_text(std::string_view text, std::size_t max_bytes);

}  // namespace pq::net
