#pragma once

#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

namespace pq::server {

/// One line per connection event, with the peer's address. Callers never pass a password
/// or a session token; text that came from a client goes through `printable` first.
class ServerLog {
public:
    /// Writes to `sink` (stderr in the program, a string stream in tests).
    explicit ServerLog(std::ostream& sink);

    void event(std::string_view peer, std::string_view what);
    void note(std::string_view what);

private:
    void write(std::string_view peer, std::string_view what);

    std::mutex mutex_;
    std::ostream& sink_;
};

/// Client text made safe for a log line: control bytes shown as '?', cut to `max_bytes`.
std::string printable(std::string_view client_text, std::size_t max_bytes = 32);

}  // namespace pq::server
