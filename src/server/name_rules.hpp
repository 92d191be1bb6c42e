#pragma once

#include <string>
#include <string_view>

namespace pq::server {

/// What makes two names one: compatibility forms and case folded away (NFKC_Casefold),
/// so "Ａbc", "ABC" and "abc" share a key. `text` is valid UTF-8.
std::string name_key(std::string_view text);

/// Whether `text` (valid UTF-8) holds a character that shows nothing or changes how the
/// rest is shown: a bidi control (U+202E turns "abc" into "cba" on screen), a
/// default-ignorable character (zero-width spaces and joiners, fillers, variation
/// selectors), or a space other than U+0020. Names with them can pass as other names.
bool has_invisible_character(std::string_view text);

}  // namespace pq::server
