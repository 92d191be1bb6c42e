#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/link.hpp"
#include "net/reply_queue.hpp"
#include "net/request_sender.hpp"
#include "net/server_table.hpp"
#include "net/session.hpp"

namespace pq::net {

/// How a connection that cannot reach its server tries again, in fixed ticks.
struct RetrySettings {
    int first_delay_ticks = 50;    ///< 1 s after the failed attempt
    int max_delay_ticks = 1500;    ///< each failure doubles the delay, up to 30 s
};

struct ConnectionSettings {
    ServerTable servers;
    int ip_int = default_server_group;  ///< the server group, see ret_op_id
    ReceiveLimits receive;
    RetrySettings retry;
};

/// The client's one connection to a game server.
///
/// Everything here runs on the main thread except the receive thread each connect
/// starts, which only feeds the reply queue. The queue is the caller's and must outlive
/// this object; destroying the connection stops its receive thread first.
///
/// A server that cannot be reached is no failure of the game: the connection counts as
/// lost, drops what is sent meanwhile, and tries again on the fixed tick after a delay
/// that doubles with each failed attempt. Once it gets through it signs in again with
/// `login2` if a request asked for that (or plainly connects when only a connect did).
class ServerConnection final : public RequestSender {
public:
    /// The region the player chose (`xuanqu_int`), read at every connect.
    using RegionSource = std::function<int()>;
    /// The account and password of the last sign-in tap, read when `login2` is sent.
    using CredentialsSource = std::function<Credentials()>;
    /// Told each line as it goes on the wire, without its terminator.
    using SentObserver = std::function<void(std::string_view line)>;
    /// Told when the connection is lost (true) and when it is back (false).
    using LostObserver = std::function<void(bool lost)>;

    ServerConnection(ConnectionSettings settings, ReplyQueue& message, RegionSource xuanqu_int,
                     CredentialsSource last_sign_in);
    ~ServerConnection() override;
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    /// The server table entry in use, from the server group and the current region.
    int ret_op_id() const;

    /// Drops any current connection, connects to the entry of ret_op_id() and starts a
    /// receive thread. Sends nothing. Throws ConnectError; the client is then left
    /// unconnected, so the next send tries again.
    void ConnectToServer();

    /// ConnectToServer, then the silent sign-in "login2|name|password|1.3".
    void ConnectToServer2();

    /// ConnectToServer for the game (start-up, region change, signing out): a server that
    /// cannot be reached leaves the connection lost and retrying instead of failing.
    void connect_or_retry();

    /// Sends the line with its terminator. On a closed connection the line is dropped
    /// and the client reconnects and signs in again (ConnectToServer2); when that cannot
    /// reach the server, or the connection is lost already, it retries on its own later.
    /// The caller is not told either way.
    void SendMessage(std::string_view message) override;

    /// One fixed tick: a lost connection tries again once its delay has run out.
    void tick();

    /// Stops the receive thread and closes the socket (region change, signing out).
    void Disconnect();

    bool connected() const { return link_ && link_->connected(); }
    /// Whether the last attempt to reach the server failed; until one succeeds.
    bool lost() const { return lost_; }
    const ReceiveLimits& receive_limits() const { return settings_.receive; }
    /// Fixed ticks until the next attempt while lost.
    int ticks_to_retry() const { return ticks_to_retry_; }

    /// The reply with which the server ends a session for good (its account signed in
    /// elsewhere) before it closes. While it waits in the queue, a send on the closed
    /// connection is dropped without signing in again: that would take the account back
    /// from the newer session, and the reply's handler decides what follows.
    void set_session_end_reply(std::string line) { session_end_reply_ = std::move(line); }

    void set_sent_observer(SentObserver observer) { sent_observer_ = std::move(observer); }
    void set_lost_observer(LostObserver observer) { lost_observer_ = std::move(observer); }

private:
    /// Writes one line on the current link; false when the link is closed or fails.
    bool send_line(std::string_view message);
    /// Connects, signing in again or not; on a server that cannot be reached, lost.
    void attempt(bool sign_in);
    void set_lost(bool lost);

    ConnectionSettings settings_;
    ReplyQueue& message_;
    RegionSource xuanqu_int_;
    CredentialsSource last_sign_in_;
    SentObserver sent_observer_;
    LostObserver lost_observer_;
    std::string session_end_reply_;
    std::unique_ptr<Link> link_;  ///< clientSocket and its receive thread; empty when unconnected

    bool lost_ = false;
    bool retry_signs_in_ = false;  ///< the next attempt sends login2 after connecting
    int retry_delay_ticks_ = 0;    ///< the delay after the attempt that failed last
    int ticks_to_retry_ = 0;
};

}  // namespace pq::net
