#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "net/link.hpp"
#include "net/reply_queue.hpp"
#include "net/request_sender.hpp"
#include "net/server_table.hpp"
#include "net/session.hpp"

namespace pq::net {

struct ConnectionSettings {
    ServerTable servers;
    int ip_int = default_server_group;  ///< the server group, see ret_op_id
    ReceiveLimits receive;
};

/// The client's one connection to a game server.
///
/// Everything here runs on the main thread except the receive thread each connect
/// starts, which only feeds the reply queue. The queue is the caller's and must outlive
/// this object; destroying the connection stops its receive thread first.
class ServerConnection final : public RequestSender {
public:
    /// The region the player chose (`xuanqu_int`), read at every connect.
    using RegionSource = std::function<int()>;
    /// The account and password of the last sign-in tap, read when `login2` is sent.
    using CredentialsSource = std::function<Credentials()>;
    /// Told each line as it goes on the wire, without its terminator.
    using SentObserver = std::function<void(std::string_view line)>;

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

    /// Sends the line with its terminator. On a closed connection the line is dropped
    /// and the client reconnects and signs in again (ConnectToServer2), which may throw
    /// ConnectError; the caller is not told otherwise.
    void SendMessage(std::string_view message) override;

    /// Stops the receive thread and closes the socket (region change, signing out).
    void Disconnect();

    bool connected() const { return link_ && link_->connected(); }

    void set_sent_observer(SentObserver observer) { sent_observer_ = std::move(observer); }

private:
    /// Writes one line on the current link; false when the link is closed or fails.
    bool send_line(std::string_view message);

    ConnectionSettings settings_;
    ReplyQueue& message_;
    RegionSource xuanqu_int_;
    CredentialsSource last_sign_in_;
    SentObserver sent_observer_;
    std::unique_ptr<Link> link_;  ///< clientSocket and its receive thread; empty when unconnected
};

}  // namespace pq::net
