#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pq::server::testing {

/// A small blocking client for loopback tests: writes request lines, reads reply lines
/// with a time-out so a missing reply fails the test instead of hanging it.
class LineClient {
public:
    static constexpr auto wait = std::chrono::seconds(5);

    explicit LineClient(std::uint16_t port, int receive_buffer_bytes = 0);
    /// Connects from the loopback address `from` (127.0.0.0/8 is all this machine), so a
    /// test can be several addresses.
    LineClient(std::uint16_t port, const std::string& from, int receive_buffer_bytes = 0);
    ~LineClient();
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;

    /// Sends `line` and its terminator.
    void send(std::string_view line) { send_raw(std::string(line) + ";"); }
    /// Sends the bytes as they are; false when the server has closed the connection.
    bool send_raw(std::string_view bytes);

    /// The next reply without its terminator, or nothing when none came in time or the
    /// connection closed.
    std::optional<std::string> next(std::chrono::milliseconds timeout = wait);

    /// True when the server closes the connection within `timeout` (replies still
    /// arriving before that are skipped).
    bool closed_within(std::chrono::milliseconds timeout = wait);

private:
    bool fill(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string received_;
    bool eof_ = false;
};

}  // namespace pq::server::testing
