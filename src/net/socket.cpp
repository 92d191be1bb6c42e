/*
 * Opens, uses and closes one TCP descriptor. A negative descriptor means there is no connection;
 * moving from a socket or closing it stores -1, so two objects never close the same descriptor.
 * Sending repeats until the whole text is out, whereas reading hands back whatever one receive
 * delivers, leaving the caller to join pieces into lines.
 */
#include "net/socket.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "net/wire.hpp"

namespace pq::net {

Socket::~Socket() { close(); }

Socket::Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Socket& Socket::operator=(Socket&& other) noexcept {
    // Without this test a self-move would close the live connection and keep -1.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Socket Socket::connect_ipv4(const std::string& host, std::string_view port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Only dotted text converts; no name lookup takes place, so "localhost" is refused here.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        throw ConnectError(std::make_error_code(std::errc::invalid_argument),
                           "server address \"" + host + "\" is not an IPv4 address");
    }
    int port_number = 0;
    // The range is checked before the cast to 16 bits below, where 65537 would otherwise turn into
    // port 1.
    if (!parse_int(port, port_number) || port_number <= 0 || port_number > 65535) {
        throw ConnectError(std::make_error_code(std::errc::invalid_argument),
                           "server port \"" + std::string(port) + "\" is not a port number");
    }
    address.sin_port = htons(static_cast<std::uint16_t>(port_number));

    // From here the object owns the descriptor, so a throw further down closes it.
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.is_open()) {
        throw ConnectError(std::error_code(errno, std::system_category()), "cannot open a socket");
    }
    if (::connect(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw ConnectError(std::error_code(errno, std::system_category()),
                           "cannot connect to " + host + ":" + std::string(port));
    }
    return socket;
}

bool Socket::send_all(std::string_view bytes) {
    if (!is_open()) return false;
    while (!bytes.empty()) {
        // MSG_NOSIGNAL: a peer that has gone must fail this call, not kill the process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // The kernel may accept only part: if 4 of 10 bytes went out, the next round sends the
        // remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::ptrdiff_t Socket::read_some(std::span<char> buffer) {
    if (!is_open()) return -1;
    while (true) {
        const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (got >= 0 || errno != EINTR) return got;
    }
}

void Socket::shutdown() {
    // The descriptor stays held, so is_open() remains true until close().
    if (is_open()) ::shutdown(fd_, SHUT_RDWR);
}

void Socket::close() {
    if (is_open()) ::close(std::exchange(fd_, -1));
}

}  // namespace pq::net
