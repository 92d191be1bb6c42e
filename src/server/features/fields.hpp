#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/wire.hpp"

// Reading a request's own fields. The command table has checked how many there are; what
// they hold is the client's word and is checked here before anything is looked up.
namespace pq::server::fields {

/// A whole decimal number in [min, max], or nothing.
inline std::optional<int> whole(std::string_view text, int min, int max) {
    int value = 0;
    if (!net::parse_int(text, value) || value < min || value > max) return std::nullopt;
    return value;
}

/// An id the server gave out (they start at 1 and fit the client's 32-bit numbers).
inline std::optional<std::int64_t> id(std::string_view text) {
    const auto value = whole(text, 1, 2'147'483'647);
    if (!value) return std::nullopt;
    return *value;
}

}  // namespace pq::server::fields
