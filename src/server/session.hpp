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
/// The read buffer starts small and grows while reads fill it; the replies of every
/// request of one read go out in one write.
class Session final : public Context, public std::enable_shared_from_this<Session> {
public:
    Session(asio::ip::tcp::socket socket, ConnectionId id, SessionHost& host);

    void start();
    /// Closes the socket and logs `reason`; later calls do nothing.
    void close(std::string_view reason);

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
    void fit_read_buffer(std::size_t bytes);
    void run_pending();
    void resume(std::exception_ptr failure, const std::function<void(Context&)>& then);
    void flush();
    void on_written(const std::error_code& error);
    void watch_idle();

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

    std::string queued_;     ///< replies not yet handed to a write
    std::string in_flight_;  ///< the replies the write under way is sending

    std::chrono::steady_clock::time_point last_heard_;
    std::optional<PlayerId> player_;
    bool reading_ = false;
    bool writing_ = false;
    bool holding_ = false;  ///< requests are being run: their replies wait to go out together
    bool waiting_ = false;  ///< a request's deferred work has not come back yet
    bool closed_ = false;
};

/// "address:port" for log lines, the address in brackets when it is IPv6.
std::string endpoint_text(const asio::ip::tcp::endpoint& endpoint);

/// Wording of the notices for lines the codec drops.
namespace line_notice {
inline constexpr std::string_view oversize = "消息太长了";
inline constexpr std::string_view invalid_utf8 = "消息含有无效的字符";
}  // namespace line_notice

}  // namespace pq::server
