/*
 * Splits incoming bytes into line events, carrying an unfinished line in partial_ and an oversize
 * one as the skipping_ flag from one feed to the next.
 */
#include "server/line_codec.hpp"

#include "net/wire.hpp"
#include "net/utf8.hpp"

namespace pq::server {

LineCodec::LineCodec(std::size_t max_line_bytes) : max_line_bytes_(max_line_bytes) {}

void LineCodec::feed(std::string_view bytes, std::deque<Event>& events) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find(net::terminator);
        const std::string_view piece = bytes.substr(0, end);
        if (!skipping_) {
            // Checked before appending, so partial_ never passes the limit; a line of exactly the
            // limit is accepted.
            if (partial_.size() + piece.size() > max_line_bytes_) {
                partial_ = std::string();  // gives back what the long line took
                skipping_ = true;
                events.push_back({Kind::oversize, {}});
            } else {
                partial_.append(piece);
            }
        }
        // Without a terminator, piece was the whole rest and waits for the next feed.
        if (end == std::string_view::npos) break;
        // The oversize event is already out, so its terminator only ends the skipping.
        if (skipping_) {
            skipping_ = false;
        } else {
            finish_line(events);
        }
        bytes.remove_prefix(end + 1);
    }
}

void LineCodec::finish_line(std::deque<Event>& events) {
    if (partial_.empty()) return;
    if (net::is_valid_utf8(partial_)) {
        events.push_back({Kind::line, std::move(partial_)});
    } else {
        events.push_back({Kind::invalid_utf8, {}});
    }
    partial_ = std::string();  // the line went with its event; hold nothing between lines
}

}  // namespace pq::server
