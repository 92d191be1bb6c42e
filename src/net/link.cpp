#include "net/link.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "net/reply_framer.hpp"

namespace pq::net {

Link::Link(Socket socket, ReplyQueue& message, ReceiveLimits limits)
    : socket_(std::move(socket)), message_(message), limits_(limits), thread_([this] { ReceiveMessage(); }) {}

Link::~Link() { stop(); }

bool Link::send(std::string_view bytes) {
    if (!connected_.load()) return false;
    if (socket_.send_all(bytes)) return true;
    connected_.store(false);
    return false;
}

void Link::stop() {
    stopping_.store(true);
    connected_.store(false);
    socket_.shutdown();
    if (thread_.joinable()) thread_.join();
    socket_.close();
}

void Link::ReceiveMessage() {
    ReplyFramer framer(limits_.max_reply_bytes);
    std::vector<char> buffer(limits_.read_buffer_bytes);
    std::vector<std::string> lines;
    std::size_t dropped_reported = 0;

    while (connected_.load()) {
        const std::ptrdiff_t got = socket_.read_some(buffer);
        if (got <= 0) break;

        framer.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)), lines);
        if (framer.dropped_lines() != dropped_reported) {
            // The log's subscribers touch the scene, so this thread writes to stderr.
            std::fprintf(stderr, "[warning] dropped %zu reply line(s) longer than %zu bytes\n",
                         framer.dropped_lines() - dropped_reported, limits_.max_reply_bytes);
            dropped_reported = framer.dropped_lines();
        }
        if (stopping_.load()) break;
        if (!lines.empty()) {
            // A server that floods us is one we no longer listen to: the link ends here
            // and the next request connects afresh.
            if (!message_.push_all(std::move(lines))) {
                overflowed_.store(true);
                socket_.shutdown();
                break;
            }
            lines.clear();
        }
    }
    connected_.store(false);
}

}  // namespace pq::net
