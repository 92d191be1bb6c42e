#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>
#include <thread>

#include "net/reply_queue.hpp"
#include "net/socket.hpp"

namespace pq::net {

/// Limits of the receive side; both are settings of the connection.
struct ReceiveLimits {
    std::size_t read_buffer_bytes = 102400;   ///< the most one read takes
    std::size_t max_reply_bytes = 1 << 20;     ///< longer replies are dropped whole
};

/// One live connection: its socket and the receive thread that reads it.
///
/// The thread only reads the socket and appends complete replies to the queue. Stopping
/// shuts the socket down, which makes the blocked read return, then joins the thread;
/// only then is the socket closed, so the thread never touches a closed or reused
/// descriptor. Destroying a Link stops it.
class Link {
public:
    /// Starts the receive thread on an already connected socket.
    Link(Socket socket, ReplyQueue& message, ReceiveLimits limits);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    /// False once the server closed the connection, a read or a send failed, the reply
    /// queue was full, or stop ran.
    bool connected() const { return connected_.load(); }
    /// Whether the link ended because the replies it read would not fit the queue.
    bool overflowed() const { return overflowed_.load(); }

    /// Sends the bytes whole; on failure the link counts as closed and false is returned.
    bool send(std::string_view bytes);

    /// Idempotent. After it returns nothing more is appended to the queue.
    void stop();

private:
    /// The receive thread's body.
    void ReceiveMessage();

    Socket socket_;
    ReplyQueue& message_;
    ReceiveLimits limits_;
    std::atomic<bool> connected_{true};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> overflowed_{false};
    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace pq::net
