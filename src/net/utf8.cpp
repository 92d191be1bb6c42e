#include "net/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace pq::net {

namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

struct Scan {
    bool valid;
    std::size_t length;  ///< the character's bytes, or the ill-formed bytes one U+FFFD replaces
};

/// Reads the sequence starting at `at`. An ill-formed one spans its lead byte and the
/// bytes that could still have continued it (the "maximal subpart"), so a character cut
/// short becomes one U+FFFD and the byte that broke it is read afresh. The second-byte
/// ranges rule out overlong forms, surrogates and values past U+10FFFF.
Scan scan(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return {true, 1};

    std::size_t expected = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        expected = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        expected = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {false, 1};
    }

    std::size_t length = 1;
    while (length < expected && at + length < text.size()) {
        const std::uint8_t next = byte(at + length);
        const bool fits = length == 1 ? (next >= low && next <= high) : (next & 0xC0) == 0x80;
        if (!fits) break;
        ++length;
    }
    return {length == expected, length};
}

/// Where the run of ASCII starting at `at` ends, read eight bytes at a time: most of what
/// every line carries is ASCII, and each of its bytes is a character of its own.
std::size_t past_ascii(std::string_view text, std::size_t at) {
    constexpr std::uint64_t high_bits = 0x8080808080808080u;
    while (at + sizeof(std::uint64_t) <= text.size()) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + at, sizeof eight);
        if ((eight & high_bits) != 0) break;
        at += sizeof eight;
    }
    while (at < text.size() && static_cast<std::uint8_t>(text[at]) < 0x80) ++at;
    return at;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    for (std::size_t at = past_ascii(text, 0); at < text.size(); at = past_ascii(text, at)) {
        const Scan step = scan(text, at);
        if (!step.valid) return false;
        at += step.length;
    }
    return true;
}

std::string to_valid_utf8(std::string_view bytes) {
    if (is_valid_utf8(bytes)) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() + replacement_character.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Scan step = scan(bytes, at);
        if (step.valid) {
            text.append(bytes.substr(at, step.length));
        } else {
            text.append(replacement_character);
        }
        at += step.length;
    }
    return text;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace pq::net
