#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace pq::net {

/// A connect that failed: unreachable, refused, or an address that is not IPv4 text.
class ConnectError : public std::system_error {
public:
    ConnectError(std::error_code code, const std::string& what) : std::system_error(code, what) {}
};

/// An IPv4 TCP stream socket, closed when it dies.
///
/// One thread may read while another sends or shuts it down; closing is left to the
/// owner once no thread uses it any more, because a closed descriptor number can be
/// reused at once by an unrelated file.
class Socket {
public:
    Socket() = default;
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// Connects to `host` (dotted IPv4 text) on `port`, blocking. Throws ConnectError.
    static Socket connect_ipv4(const std::string& host, std::string_view port);

    bool is_open() const { return fd_ >= 0; }

    /// Sends every byte, blocking; false when the connection failed on the way.
    bool send_all(std::string_view bytes);

    /// One blocking read: the count of bytes read, 0 when the peer closed, -1 on failure.
    std::ptrdiff_t read_some(std::span<char> buffer);

    /// Ends both directions, waking a read blocked in another thread.
    void shutdown();

    void close();

private:
    explicit Socket(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace pq::net
