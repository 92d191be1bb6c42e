#pragma once

#include <string>
#include <string_view>

namespace pq::net {

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view text);

/// Decodes bytes as UTF-8 text the way a lenient decoder does: each ill-formed sequence
/// becomes U+FFFD, so what reaches a handler or the screen is always valid text.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace pq::net
