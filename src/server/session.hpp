#pragma once

#include <asio.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/context.hpp"
#include "server/dispatcher.hpp"
#include "server/line_codec.hpp"

namespace pq::server {

class Services;

/// What every session shares with the server that owns it.
struct SessionHost {
    Services& services;
    const Dispatcher& dispatcher;
    asio::thread_pool& hashing;
    std::function<void(ConnectionId)> closed;  ///< called once, when a session closes
};

/// One client connection on the event loop: reads, cuts lines, runs them one at a
/// time in arrival order, writes the replies in order, and closes on silence, on a
/// client that does not read its replies, or on any socket error.
///
/// Reading pauses while a request waits for deferred work, so the bytes held per
/// connection stay within one read, one unfinished line and the bounded reply queue.
class Session final : public Context, public std::enable_shared_from_this<Session> {
public:
    Session(asio::ip::tcp::socket socket, ConnectionId id, SessionHost& host);

    void start();
    /// Closes the socket and logs `reason`; later calls do nothing.
    void close(std::string_view reason);
    /// Ends the session gently: reads no further request, lets a request whose deferred
    /// work is running complete, then sends `last` and closes once the replies are
    /// written, or after a short wait for a client that does not read them.
    void finish(const Reply& last, std::string_view reason);

    // Context
    Services& services() override;
    const std::string& peer() const override { return peer_; }
    const std::string& address() const override { return address_; }
    ConnectionId connection() const override { return id_; }
    std::optional<PlayerId> player() const override { return player_; }
    void set_player(PlayerId player) override { player_ = player; }
    void send(const Reply& reply) override;
    void defer(std::function<void()> work, std::function<void(Context&)> then) override;

private:
    void read_more();
    void on_read(const std::error_code& error, std::size_t bytes);
    void run_pending();
    void resume(std::exception_ptr failure, const std::function<void(Context&)>& then);
    void write_next();
    void watch_idle();
    void conclude();

    asio::ip::tcp::socket socket_;
    asio::steady_timer idle_timer_;
    ConnectionId id_;
    SessionHost& host_;
    std::string peer_;
    std::string address_;

    LineCodec codec_;
    std::vector<char> read_buffer_;
    std::deque<LineCodec::Event> pending_;
    std::string running_word_;  ///< the command word of the request being run, for log lines

    std::deque<std::string> outgoing_;
    std::size_t outgoing_bytes_ = 0;

    std::chrono::steady_clock::time_point last_heard_;
    std::optional<PlayerId> player_;
    bool reading_ = false;
    bool writing_ = false;
    bool waiting_ = false;  ///< a request's deferred work has not come back yet
    bool closed_ = false;
    bool finishing_ = false;  ///< `finish` was called: the last reply goes out, then the close
    bool concluded_ = false;  ///< the last reply is queued: the close follows the writes
    std::optional<Reply> last_;
    std::string finish_reason_;
};

/// "address:port" for log lines, the address in brackets when it is IPv6.
std::string endpoint_text(const asio::ip::tcp::endpoint& endpoint);

/// Wording of the notices for lines the codec drops.
namespace line_notice {
inline constexpr std::string_view oversize = "消息太长了";
inline constexpr std::string_view invalid_utf8 = "消息含有无效的字符";
}  // namespace line_notice

}  // namespace pq::server
