#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pq::render {

/// Decodes the code point starting at `pos` and moves `pos` past it. A malformed or
/// truncated sequence yields U+FFFD and moves one byte, so a bad byte never stalls a loop.
char32_t next_code_point(std::string_view text, std::size_t& pos);

/// Appends `cp` encoded as UTF-8 (U+FFFD for values that are not code points).
void append_utf8(std::string& out, char32_t cp);

/// The byte offset of the code point boundary before / after `pos` (clamped to the text).
std::size_t previous_boundary(std::string_view text, std::size_t pos);
std::size_t next_boundary(std::string_view text, std::size_t pos);

/// The number of code points in `text`.
std::size_t code_point_count(std::string_view text);

/// `text` with every malformed sequence replaced by U+FFFD, so fonts never see bad bytes.
std::string sanitize_utf8(std::string_view text);

/// Ideographs, kana, hangul and full-width forms: scripts that break between any two characters.
bool is_cjk(char32_t cp);

/// Closing punctuation that must not begin a line ("，" "。" "）" and their kin).
bool is_closing_punctuation(char32_t cp);

}  // namespace pq::render
