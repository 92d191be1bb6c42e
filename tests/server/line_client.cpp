/*
 * Reads ';'-terminated replies from a blocking socket with a time limit. Socket reads go through
 * fill, which waits in poll and appends to received_; next cuts replies off the front of that
 * buffer, while closed_within discards it and watches for the end. Once eof_ is set it stays set,
 * but replies already buffered can still be taken with next.
 */
#include "line_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace pq::server::testing {

LineClient::LineClient(std::uint16_t port, int receive_buffer_bytes) : LineClient(port, "127.0.0.1", receive_buffer_bytes) {}

LineClient::LineClient(std::uint16_t port, const std::string& from, int receive_buffer_bytes) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("socket");
    // Set before connect so that the size counts when the TCP window is agreed; 0 keeps the
    // system's default.
    if (receive_buffer_bytes > 0) {
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer_bytes, sizeof receive_buffer_bytes);
    }
    sockaddr_in source{};
    source.sin_family = AF_INET;
    // Port 0 lets the system pick a free one. A throwing constructor runs no destructor, so each
    // failure from here on closes the socket itself.
    if (::inet_pton(AF_INET, from.c_str(), &source.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
        ::close(fd_);
        throw std::runtime_error("bind " + from);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        throw std::runtime_error("connect");
    }
}

LineClient::~LineClient() { ::close(fd_); }

bool LineClient::send_raw(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool LineClient::fill(std::chrono::steady_clock::time_point deadline) {
    if (eof_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a whole millisecond rounds down to 0 and counts as expired; a negative value
    // passed to poll would wait without limit.
    if (left.count() <= 0) return false;
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) {
        eof_ = true;
        return false;
    }
    received_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

std::optional<std::string> LineClient::next(std::chrono::milliseconds timeout) {
    // The deadline is fixed once, so a reply arriving in pieces does not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const std::size_t end = received_.find(';');
        if (end != std::string::npos) {
            std::string line = received_.substr(0, end);
            received_.erase(0, end + 1);
            return line;
        }
        if (!fill(deadline)) return std::nullopt;
    }
}

bool LineClient::closed_within(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!eof_) {
        // fill also returns false when the connection ends, so only a false without eof_ means the
        // time ran out.
        if (!fill(deadline) && !eof_) return false;
        received_.clear();
    }
    return true;
}

}  // namespace pq::server::testing
