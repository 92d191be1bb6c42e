/*
 * Decodes, encodes and steps through UTF-8, and classifies code points for line breaking.
 * next_code_point is the base: counting, stepping forward and sanitizing all run on it, so they
 * agree on how malformed input is divided. Each bad byte is taken alone and read as U+FFFD.
 */
#include "render/utf8.hpp"

namespace pq::render {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// `pos` must be below text.size(). Each call moves it by at least one byte, so loops over a text
// end whatever the bytes are.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return replacement;
    }
    // A sequence cut off by the end of the text gives up its lead byte only; the bytes after it
    // are decoded on their own.
    if (pos + length > text.size()) {
        ++pos;
        return replacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        // Moving one byte rather than the full length keeps a valid character that follows: E2 82
        // 41 reads as U+FFFD, U+FFFD, "A".
        if (!is_continuation(byte)) {
            ++pos;
            return replacement;
        }
        // Each continuation byte adds six bits: E5 89 91 goes 0x5, 0x149, 0x5251, which is 剑.
        cp = (cp << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return replacement;
    }
    pos += length;
    return cp;
}

void append_utf8(std::string& out, char32_t cp) {
    // Values that UTF-8 cannot carry are swapped before encoding, so what is appended is well
    // formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Steps back over continuation bytes to the lead byte, for text that is well formed. A `pos` past
// the end counts as the end, and 0 stays 0.
std::size_t previous_boundary(std::string_view text, std::size_t pos) {
    if (pos > text.size()) pos = text.size();
    if (pos == 0) return 0;
    std::size_t p = pos - 1;
    // At most three continuation bytes precede a lead byte.
    for (int i = 0; i < 3 && p > 0 && is_continuation(static_cast<unsigned char>(text[p])); ++i) --p;
    return p;
}

std::size_t next_boundary(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    // `pos` is this function's own copy, so the caller's value is untouched; the decoded character
    // is not needed.
    next_code_point(text, pos);
    return pos;
}

std::size_t code_point_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) next_code_point(text, pos);
    return count;
}

std::string sanitize_utf8(std::string_view text) {
    std::string out;
    // Only a starting size: a bad byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) append_utf8(out, next_code_point(text, pos));
    return out;
}

// The line breaker lets these characters stand alone, so a line may break on either side of them.
bool is_cjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF)      // radicals, kana, CJK symbols, unified ideographs
           || (cp >= 0xAC00 && cp <= 0xD7AF)   // hangul syllables
           || (cp >= 0xF900 && cp <= 0xFAFF)   // compatibility ideographs
           || (cp >= 0xFE30 && cp <= 0xFE4F)   // compatibility forms
           || (cp >= 0xFF00 && cp <= 0xFFEF)   // full-width forms
           || (cp >= 0x20000 && cp <= 0x2FA1F);
}

// The line breaker tests this before is_cjk, so a full-width comma, which is in both sets, still
// sticks to the word before it. The ASCII marks are listed so that they also stay with a preceding
// ideograph.
bool is_closing_punctuation(char32_t cp) {
    switch (cp) {
        case U'，': case U'。': case U'、': case U'！': case U'？': case U'：': case U'；':
        case U'）': case U'」': case U'』': case U'】': case U'》': case U'〉': case U'…':
        case U',': case U'.': case U'!': case U'?': case U':': case U';': case U')':
            return true;
        default:
            return false;
    }
}

}  // namespace pq::render
