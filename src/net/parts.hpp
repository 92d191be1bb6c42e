#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pq::net {

/// A reply, or a piece of one, that a handler could not read.
class ReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Text split on one separator, empty pieces kept, read by position with checks.
///
/// A handler reads its reply through the checked accessors; a missing piece or a number
/// that does not parse throws ReplyError, which ends the handler at that point. The
/// pieces view the text they were split from, which must outlive them.
///
///     Parts reply(line, '|');              // reply.at(0) is the type
///     Parts record(reply.at(2), '[', "field");
///     int level = record.integer(1);
class Parts {
public:
    /// `what` names a piece in error messages: "part" for replies, "field", "item", ...
    Parts(std::string_view text, char separator, std::string_view what = "part");

    std::size_t size() const { return pieces_.size(); }
    bool has(std::size_t index) const { return index < pieces_.size(); }

    /// The piece as it stands; throws ReplyError when there is none.
    std::string_view at(std::size_t index) const;
    /// The piece as a whole 32-bit decimal integer; throws ReplyError.
    int integer(std::size_t index) const;
    /// The piece as a decimal fraction with '.' as the point; throws ReplyError.
    float decimal(std::size_t index) const;

    /// Unchecked, for code that has already looked at size().
    std::string_view operator[](std::size_t index) const { return pieces_[index]; }
    auto begin() const { return pieces_.begin(); }
    auto end() const { return pieces_.end(); }
    /// The pieces as a plain span, the form record decoders take.
    operator std::span<const std::string_view>() const { return pieces_; }

private:
    [[noreturn]] void fail_unreadable(std::size_t index, std::string_view kind) const;

    std::vector<std::string_view> pieces_;
    std::string_view what_;
};

}  // namespace pq::net
