#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pq::net {

/// Hashes text of any kind alike, so a map keyed by strings is asked with a string_view
/// (a word of a line) without making a string first.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

/// A map from text, looked up by a string_view in one hash and one comparison: what every
/// line is looked up in (a reply's handler, a request's command, the counts of what is said).
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

}  // namespace pq::net
