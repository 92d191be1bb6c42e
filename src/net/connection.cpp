/*
 * Keeps at most one link to the server and replaces it when it fails. A request that cannot be
 * sent triggers a reconnect with sign-in; if that fails, the connection counts as lost and tick
 * takes over, retrying at growing intervals. Both paths, and the first connect, go through
 * attempt, which alone updates the lost state and the retry delay.
 */
#include "net/connection.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"

namespace pq::net {

ServerConnection::ServerConnection(ConnectionSettings settings, ReplyQueue& message, RegionSource xuanqu_int,
                                   CredentialsSource last_sign_in)
    : settings_(std::move(settings)),
      message_(message),
      xuanqu_int_(std::move(xuanqu_int)),
      last_sign_in_(std::move(last_sign_in)) {
    // Tests the members, since the parameters have already been moved from.
    if (!xuanqu_int_ || !last_sign_in_) throw std::invalid_argument("the connection needs the region and the last sign-in");
}

ServerConnection::~ServerConnection() { Disconnect(); }

int ServerConnection::ret_op_id() const { return net::ret_op_id(settings_.ip_int, xuanqu_int_()); }

void ServerConnection::ConnectToServer() {
    // The old receive thread must be gone before its socket is replaced.
    Disconnect();
    const int entry = ret_op_id();
    // Thrown as a ConnectError so that attempt treats a bad entry like a failed connection and
    // retries; the region is read afresh each time.
    if (entry < 0 || static_cast<std::size_t>(entry) >= ServerTable::entry_count) {
        throw ConnectError(std::make_error_code(std::errc::invalid_argument),
                           "no server table entry " + std::to_string(entry));
    }
    const auto index = static_cast<std::size_t>(entry);
    // If this throws, link_ is still empty after the Disconnect above, so later sends fail cleanly
    // instead of using an old link.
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

void ServerConnection::connect_or_retry() { attempt(false); }

// A request that fails to send is not repeated, even when the reconnect below succeeds; the caller
// must send it again.
void ServerConnection::SendMessage(std::string_view message) {
    if (send_line(message)) return;
    // With the session-end reply still waiting in the queue, reconnecting would sign in again
    // before that reply has been handled.
    if (!session_end_reply_.empty() && message_.holds(session_end_reply_)) return;
    if (link_ && link_->overflowed()) {
        engine::Log::warning("the server sent more replies than the queue holds (" +
                             std::to_string(message_.limits().max_lines) + " lines, " +
                             std::to_string(message_.limits().max_bytes) + " bytes): connecting afresh");
    }
    if (lost_) {
        // The request is dropped as on any closed connection; the retry signs in again.
        retry_signs_in_ = true;
        return;
    }
    attempt(true);
}

void ServerConnection::tick() {
    // Counts down only while lost: a delay of 3 makes the attempt on the third tick.
    if (!lost_ || --ticks_to_retry_ > 0) return;
    attempt(retry_signs_in_);
}

void ServerConnection::attempt(bool sign_in) {
    try {
        if (sign_in) {
            ConnectToServer2();
        } else {
            ConnectToServer();
        }
    } catch (const ConnectError& error) {
        // Only the first failure of an outage is logged and sets the starting delay. Later ones
        // double it up to the maximum: a first delay of 50 and a maximum of 150 give 50, 100, 150,
        // 150.
        if (!lost_) {
            engine::Log::warning(std::string(error.what()) + ": trying again");
            retry_delay_ticks_ = settings_.retry.first_delay_ticks;
        } else {
            retry_delay_ticks_ = std::min(retry_delay_ticks_ * 2, settings_.retry.max_delay_ticks);
        }
        ticks_to_retry_ = retry_delay_ticks_;
        // Once a sign-in is owed it stays owed through every failed retry, until an attempt
        // succeeds.
        retry_signs_in_ = retry_signs_in_ || sign_in;
        set_lost(true);
        return;
    }
    if (lost_) engine::Log::info("connected to the server again");
    retry_signs_in_ = false;
    set_lost(false);
}

void ServerConnection::set_lost(bool lost) {
    // The observer hears only changes, so repeated failures in one outage notify it once.
    if (lost == lost_) return;
    lost_ = lost;
    if (lost_observer_) lost_observer_(lost);
}

bool ServerConnection::send_line(std::string_view message) {
    if (!link_) return false;
    std::string line(message);
    line += terminator;
    if (!link_->send(line)) return false;
    // Reached only after a successful send; the observer gets the message without its terminator.
    if (sent_observer_) sent_observer_(message);
    return true;
}

void ServerConnection::Disconnect() { link_.reset(); }

}  // namespace pq::net
