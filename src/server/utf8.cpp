/*
 * Validates UTF-8 by decoding each character and counts characters by their first bytes. The count
 * does no validation, so it is meaningful just for text that has passed the check.
 */
#include "server/utf8.hpp"

#include <cstdint>

namespace pq::server {

bool is_valid_utf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int continuation = 0;
        std::uint32_t min = 0;
        std::uint32_t code = 0;
        if ((lead & 0xE0) == 0xC0) {
            continuation = 1, min = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2, min = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3, min = 0x10000, code = lead & 0x07;
        } else {
            // A continuation byte where a character should start, or a lead of 0xF8 and above.
            return false;
        }
        // The lead byte counts too: a three-byte form with 2 bytes left gives 2 <= 2 and is
        // refused before reading past the end.
        if (end - p <= continuation) return false;
        for (int i = 1; i <= continuation; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // C0 80 decodes to 0, below its minimum 0x80, so it is overlong; ED A0 80 decodes to the
        // surrogate 0xD800.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += continuation + 1;
    }
    return true;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace pq::server
