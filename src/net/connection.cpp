#include "net/connection.hpp"

#include <stdexcept>
#include <string>

#include "net/request.hpp"
#include "net/wire.hpp"

namespace pq::net {

ServerConnection::ServerConnection(ConnectionSettings settings, ReplyQueue& message, RegionSource xuanqu_int,
                                   CredentialsSource last_sign_in)
    : settings_(std::move(settings)),
      message_(message),
      xuanqu_int_(std::move(xuanqu_int)),
      last_sign_in_(std::move(last_sign_in)) {
    if (!xuanqu_int_ || !last_sign_in_) throw std::invalid_argument("the connection needs the region and the last sign-in");
}

ServerConnection::~ServerConnection() { Disconnect(); }

int ServerConnection::ret_op_id() const { return net::ret_op_id(settings_.ip_int, xuanqu_int_()); }

void ServerConnection::ConnectToServer() {
    // The old receive thread must be gone before its socket is replaced.
    Disconnect();
    const int entry = ret_op_id();
    if (entry < 0 || static_cast<std::size_t>(entry) >= ServerTable::entry_count) {
        throw ConnectError(std::make_error_code(std::errc::invalid_argument),
                           "no server table entry " + std::to_string(entry));
    }
    const auto index = static_cast<std::size_t>(entry);
    Socket socket = Socket::connect_ipv4(settings_.servers.host(index), settings_.servers.port(index));
    link_ = std::make_unique<Link>(std::move(socket), message_, settings_.receive);
}

void ServerConnection::ConnectToServer2() {
    ConnectToServer();
    // The sign-in goes straight on the new link: if that link is already gone, going
    // through SendMessage would reconnect again and again against a server that keeps
    // closing. The next request reconnects instead.
    if (const auto line = login2_request(last_sign_in_())) send_line(*line);
}

void ServerConnection::SendMessage(std::string_view message) {
    if (send_line(message)) return;
    ConnectToServer2();
}

bool ServerConnection::send_line(std::string_view message) {
    if (!link_) return false;
    std::string line(message);
    line += terminator;
    if (!link_->send(line)) return false;
    if (sent_observer_) sent_observer_(message);
    return true;
}

void ServerConnection::Disconnect() { link_.reset(); }

}  // namespace pq::net
