#pragma once

#include <asio.hpp>
#include <atomic>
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
    asio::any_io_executor game;                ///< the loop that runs requests and owns `services`
    std::function<void(ConnectionId)> closed;  ///< called once on the game's loop, when a session closes
};

/// One client connection: reads, cuts lines, runs them one at a time in arrival order,
/// writes the replies in order, and closes on silence, on a client that does not read
/// its replies, on one that has not signed in by the deadline (whatever it sends), or on
/// any socket error.
///
/// Its socket lives on one event loop and its requests run on the game's loop, which
/// may be the same one. A read's lines are handed to the game's loop and the session
/// reads no more until their replies come back, so a connection holds within one read,
/// one unfinished line and the bounded reply queue, and the replies of every request
/// of one read go out in one write. The read buffer starts small and grows while reads
/// fill it.
class Session final : public Context, public std::enable_shared_from_this<Session> {
public:
    Session(asio::ip::tcp::socket socket, ConnectionId id, SessionHost& host);

    /// Starts reading, on the socket's loop. Any thread.
    void start();
    /// Closes the socket and logs `reason`; later calls do nothing. Any thread.
    void close(std::string_view reason);
    /// Ends the session gently, on the game's loop: runs no further request, lets a
    /// request whose deferred work is running complete, then sends `last`; the socket's
    /// loop closes once the replies are written, or after a short wait for a client that
    /// does not read them.
    void finish(const Reply& last, std::string_view reason);

    // Context: the game's loop only.
    Services& services() override;
    const std::string& peer() const override { return peer_; }
    const std::string& address() const override { return address_; }
    ConnectionId connection() const override { return id_; }
    std::optional<PlayerId> player() const override { return player_; }
    void set_player(PlayerId player) override {
        player_ = player;
        signed_in_ = true;
    }
    void send(const Reply& reply) override;
    void defer(std::function<void()> work, std::function<void(Context&)> then) override;

private:
    // The socket's loop
    void begin();
    void read_more();
    void on_read(const std::error_code& error, std::size_t bytes);
    void fit_read_buffer(std::size_t bytes);
    /// What the socket's loop does once it has the replies handed back.
    enum class Then { wait, read_on, finish };
    void take_replies(std::string replies, Then then);
    void drain();
    void flush();
    void on_written(const std::error_code& error);
    void watch_idle();
    void watch_sign_in_deadline();
    void close_here(std::string_view reason);

    // The game's loop
    void run_pending();
    void resume(std::exception_ptr failure, const std::function<void(Context&)>& then);
    void hand_back(Then then);
    bool queue(const Reply& reply);
    void conclude();

    asio::ip::tcp::socket socket_;
    asio::steady_timer idle_timer_;
    asio::steady_timer sign_in_timer_;
    ConnectionId id_;
    SessionHost& host_;
    std::string peer_;
    std::string address_;

    // Owned by the socket's loop.
    LineCodec codec_;
    std::vector<char> read_buffer_;
    std::string queued_;     ///< replies not yet handed to a write
    std::string in_flight_;  ///< the replies the write under way is sending
    std::chrono::steady_clock::time_point last_heard_;
    bool reading_ = false;
    bool writing_ = false;
    bool lines_out_ = false;  ///< lines are with the game's loop; reading waits for their replies
    bool draining_ = false;   ///< the last replies are here: the close follows their write

    // Handed over with the lines: the socket's loop fills it, the game's loop empties it.
    std::deque<LineCodec::Event> pending_;

    // Owned by the game's loop.
    std::string replies_;       ///< replies of the requests being run, not yet handed back
    std::string running_word_;  ///< the command word of the request being run, for log lines
    std::optional<PlayerId> player_;
    bool running_ = false;  ///< requests are being run: their replies go back together
    bool waiting_ = false;  ///< a request's deferred work has not come back yet
    bool finishing_ = false;  ///< `finish` was called: the last reply goes out, then the close
    bool concluded_ = false;  ///< the last reply is handed back: the socket's loop closes
    std::optional<Reply> last_;
    std::string finish_reason_;  ///< set before the hand-off that carries it, then only read

    std::atomic<bool> closed_ = false;
    /// Set on the game's loop by a sign-in, read by the socket's loop at the deadline.
    std::atomic<bool> signed_in_ = false;
};

/// "address:port" for log lines, the address in brackets when it is IPv6.
std::string endpoint_text(const asio::ip::tcp::endpoint& endpoint);

/// Wording of the notices for lines the codec drops.
namespace line_notice {
inline constexpr std::string_view oversize = "消息太长了";
inline constexpr std::string_view invalid_utf8 = "消息含有无效的字符";
}  // namespace line_notice

}  // namespace pq::server
