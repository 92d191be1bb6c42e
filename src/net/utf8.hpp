#pragma once

#include <string>
#include <string_view>

// The protocol's text encoding, shared by the client and the server.
namespace pq::net {

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view text);

/// Decodes bytes as UTF-8 text the way a lenient decoder does: each ill-formed sequence
/// becomes U+FFFD, so what reaches a handler or the screen is always valid text.
std::string to_valid_utf8(std::string_view bytes);

/// The number of characters of valid UTF-8 text (bytes that do not continue a character).
std::size_t utf8_length(std::string_view text);

}  // namespace pq::net
