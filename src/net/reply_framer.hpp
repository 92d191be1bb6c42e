#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pq::net {

/// Cuts the byte stream from the server into reply lines at each `;`.
///
/// The bytes after the last terminator of a read are kept and joined to the next read,
/// so a reply that straddles two reads, or a character cut by a read boundary, arrives
/// whole. Empty lines (adjacent terminators) are skipped. A line longer than the limit
/// is dropped whole, up to its terminator, rather than handed on in pieces; this also
/// bounds what a server that never ends its line can make us hold.
class ReplyFramer {
public:
    explicit ReplyFramer(std::size_t max_reply_bytes);

    /// Appends each line the bytes complete to `lines`, oldest first, as valid UTF-8.
    void feed(std::string_view bytes, std::vector<std::string>& lines);

    /// Bytes held back waiting for their terminator.
    std::size_t pending_bytes() const { return tail_.size(); }
    /// Lines dropped so far for being longer than the limit.
    std::size_t dropped_lines() const { return dropped_; }

private:
    void finish_line(std::string_view last_piece, std::vector<std::string>& lines);

    std::size_t max_reply_bytes_;
    std::string tail_;
    bool skipping_ = false;  ///< inside a line already dropped for its length
    std::size_t dropped_ = 0;
};

}  // namespace pq::net
