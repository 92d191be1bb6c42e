#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace pq::server {

/// Cuts a connection's byte stream into request lines at the terminator `;`.
///
/// A line is held until its terminator arrives, so a request may straddle reads. A line
/// that grows past the limit is reported once and skipped up to its terminator without
/// being kept, so the bytes held never exceed the limit. `;` never occurs inside a
/// multi-byte UTF-8 character, so cutting first and checking each line afterwards is safe.
class LineCodec {
public:
    enum class Kind {
        line,          ///< a complete, valid line (never empty)
        oversize,      ///< a line longer than the limit was dropped
        invalid_utf8,  ///< a complete line that is not UTF-8 was dropped
    };

    struct Event {
        Kind kind;
        std::string text;  ///< the line, for Kind::line

        friend bool operator==(const Event&, const Event&) = default;
    };

    explicit LineCodec(std::size_t max_line_bytes);

    /// Takes the next bytes of the stream and appends what they completed to `events`,
    /// in order. Empty lines (adjacent terminators) yield nothing.
    void feed(std::string_view bytes, std::deque<Event>& events);

    /// Bytes of the unfinished line held for the next feed.
    std::size_t held_bytes() const { return partial_.size(); }

private:
    void finish_line(std::deque<Event>& events);

    std::size_t max_line_bytes_;
    std::string partial_;
    bool skipping_ = false;  ///< inside an oversize line, until its terminator
};

}  // namespace pq::server
