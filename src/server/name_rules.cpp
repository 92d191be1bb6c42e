/*
 * Folds names to a comparison key and detects characters that could disguise a name, both through
 * ICU.
 */
#include "server/name_rules.hpp"

#include <stdexcept>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace pq::server {

std::string name_key(std::string_view text) {
    // ICU calls do nothing when handed a failed status, so it must start at U_ZERO_ERROR and be
    // checked after each step.
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; it must not be deleted.
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("name folding is unavailable: ") + u_errorName(status));
    const icu::UnicodeString folded =
        fold->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size()))), status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("a name could not be folded: ") + u_errorName(status));
    std::string key;
    folded.toUTF8String(key);
    return key;
}

bool has_invisible_character(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 c;
        // Moves at past the whole character and sets c negative for malformed bytes.
        U8_NEXT(bytes, at, length, c);
        if (c < 0) return true;  // not UTF-8: the caller refuses it anyway
        if (u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            return true;
        // Catches U+00A0 and the ideographic space U+3000. Tabs and line breaks are control
        // characters, not space separators, and are not matched here.
        if (c != U' ' && u_charType(c) == U_SPACE_SEPARATOR) return true;
    }
    return false;
}

}  // namespace pq::server
