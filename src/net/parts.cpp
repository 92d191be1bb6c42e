/*
 * Reads split text by position, so that one bad piece ends the read with a message naming its
 * index. Both number readers fetch through at, so a missing piece is reported as missing before
 * parsing is tried.
 */
#include "net/parts.hpp"

#include "net/quote.hpp"
#include "net/wire.hpp"

namespace pq::net {

namespace {

/// How much of an unreadable piece an error message quotes.
constexpr std::size_t quoted_bytes = 40;

}  // namespace

// Only a view of the label is kept, so it must outlive this object, as a string literal does.
Parts::Parts(std::string_view text, char separator, std::string_view what)
    : pieces_(split(text, separator)), what_(what) {}

std::string_view Parts::at(std::size_t index) const {
    if (index >= pieces_.size()) {
        throw ReplyError(std::string(what_) + " " + std::to_string(index) + " missing (there are " +
                         std::to_string(pieces_.size()) + ")");
    }
    return pieces_[index];
}

int Parts::integer(std::size_t index) const {
    int value = 0;
    if (!parse_int(at(index), value)) fail_unreadable(index, "an integer");
    return value;
}

float Parts::decimal(std::size_t index) const {
    float value = 0;
    if (!parse_float(at(index), value)) fail_unreadable(index, "a decimal");
    return value;
}

void Parts::fail_unreadable(std::size_t index, std::string_view kind) const {
    // The index needs no check here, since both callers have already passed it through at.
    throw ReplyError(std::string(what_) + " " + std::to_string(index) + " is not " + std::string(kind) + ": " +
                     quote_wire_text(pieces_[index], quoted_bytes));
}

}  // namespace pq::net
