/*
 * Copies typed text byte by byte, swapping out the characters that would upset a label.
 */
#include "economy/player_text.hpp"

namespace pq::economy {

namespace {

constexpr std::string_view full_width_less_than = "＜";

bool is_control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Without the unsigned cast, bytes of 0x80 and up, as in UTF-8 Chinese text, would be negative
    // where char is signed and be taken for control characters.
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string as_plain_text(std::string_view typed) {
    std::string text;
    text.reserve(typed.size());
    for (const char c : typed) {
        if (c == '<') text += full_width_less_than;
        else if (is_control(c)) text += ' ';
        else text += c;
    }
    return text;
}

}  // namespace pq::economy
