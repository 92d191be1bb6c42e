/*
 * Quotes wire text for messages, cutting before escaping, so the limit counts source bytes and the
 * result can be longer.
 */
#include "net/quote.hpp"

namespace pq::net {

std::string escape_controls(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would otherwise compare below 0x20 and be
        // escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 0x0F];
    }
    return out;
}

std::string quote_wire_text(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return "\"" + escape_controls(text) + "\"";
    // With "aé" and a limit of 2, the cut falls inside é and steps back to 1.
    std::size_t cut = max_bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + escape_controls(text.substr(0, cut)) + "...\"";
}

}  // namespace pq::net
