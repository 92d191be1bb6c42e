/*
 * Turns chunks of any size into whole lines, with tail_ and skipping_ carrying an unfinished line
 * from one feed to the next. Fed "ab;c" and then "d;", it yields "ab" first and "cd" second.
 */
#include "net/reply_framer.hpp"

#include "net/utf8.hpp"
#include "net/wire.hpp"

namespace pq::net {

ReplyFramer::ReplyFramer(std::size_t max_reply_bytes) : max_reply_bytes_(max_reply_bytes) {}

void ReplyFramer::feed(std::string_view bytes, std::vector<std::string>& lines) {
    std::size_t start = 0;
    for (std::size_t at = bytes.find(terminator); at != std::string_view::npos;
         at = bytes.find(terminator, start)) {
        finish_line(bytes.substr(start, at - start), lines);
        start = at + 1;
    }

    const std::string_view rest = bytes.substr(start);
    if (skipping_) return;
    // Checked before appending, so tail_ never outgrows the limit. The rest of an oversized line
    // is ignored up to its terminator, and only there is it counted as dropped.
    if (tail_.size() + rest.size() > max_reply_bytes_) {
        tail_.clear();
        skipping_ = true;
        return;
    }
    tail_.append(rest);
}

void ReplyFramer::finish_line(std::string_view last_piece, std::vector<std::string>& lines) {
    if (skipping_) {
        skipping_ = false;
        ++dropped_;
        return;
    }
    if (tail_.size() + last_piece.size() > max_reply_bytes_) {
        ++dropped_;
    } else if (tail_.empty()) {
        if (!last_piece.empty()) lines.push_back(to_valid_utf8(last_piece));
    } else {
        tail_.append(last_piece);
        lines.push_back(to_valid_utf8(tail_));
    }
    tail_.clear();
}

}  // namespace pq::net
