#pragma once

#include <cstddef>
#include <string_view>

namespace pq::server {

/// True for well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

/// The number of characters of valid UTF-8 text (bytes that start a character).
std::size_t utf8_length(std::string_view text);

}  // namespace pq::server
