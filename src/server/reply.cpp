/*
 * Builds a reply as one growing string: each piece is checked for separators before it is joined
 * on, and the terminator and the size limit come in only when the line is framed.
 */
#include "server/reply.hpp"

#include "net/wire.hpp"

namespace pq::server {

namespace {

void check_field(std::string_view text) {
    if (!net::is_field_text(text)) throw ReplyError("reply field holds a separator");
}

}  // namespace

Reply::Reply(std::string_view type) : line_(type) { check_field(type); }

Reply& Reply::field(std::string_view text) {
    check_field(text);
    line_ += net::field_separator;
    line_ += text;
    return *this;
}

Reply& Reply::number(long long value) { return field(net::render_int(value)); }

std::string Reply::framed(std::size_t max_bytes) const {
    std::string out;
    append_framed(out, max_bytes);
    return out;
}

void Reply::append_framed(std::string& out, std::size_t max_bytes) const {
    // The terminator counts towards the limit: with 100 allowed, a 99-byte line fits and a
    // 100-byte one throws.
    if (line_.size() + 1 > max_bytes) {
        throw ReplyError("reply of " + std::to_string(line_.size() + 1) + " bytes exceeds one client read");
    }
    out += line_;
    out += net::terminator;
}

Reply notice(std::string_view text) { return Reply("xinxi").field(text); }

}  // namespace pq::server
