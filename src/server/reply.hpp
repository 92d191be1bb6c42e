#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pq::server {

/// A reply that would break the client's framing: a field holding `|` or `;`, or a line
/// longer than one client read. Always a fault of the server, never of the request.
class ReplyError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// One reply line: the type the client dispatches on, then its fields. Every reply the
/// server writes is built here, so none can carry a separator inside a field.
class Reply {
public:
    explicit Reply(std::string_view type);

    Reply& field(std::string_view text);
    Reply& field(const char* text) { return field(std::string_view(text)); }
    /// A whole number in decimal (truth values are not numbers here).
    template <std::integral Number>
        requires(!std::same_as<Number, bool>)
    Reply& field(Number value) {
        return number(static_cast<long long>(value));
    }

    /// The type the client dispatches on: the first field.
    std::string_view type() const { return std::string_view(line_).substr(0, line_.find('|')); }

    /// The line with its terminator; throws ReplyError when it exceeds `max_bytes`.
    std::string framed(std::size_t max_bytes) const;
    /// The same appended to `out`, which is left as it was when the line is too long.
    void append_framed(std::string& out, std::size_t max_bytes) const;

private:
    Reply& number(long long value);

    std::string line_;
};

/// The notice reply the client shows verbatim.
Reply notice(std::string_view text);

}  // namespace pq::server
