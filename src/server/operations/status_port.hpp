#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace asio {
class io_context;
}

namespace pq::server {

class ServerLog;

/// The operator's window into a running server: a small HTTP port on the loopback
/// address only, answering `GET /health` and `GET /metrics`. One request per connection;
/// anything else is answered with an error status and closed. Runs on the event loop, so
/// the pages read the server's state without locks.
class StatusPort {
public:
    struct Page {
        int status = 200;  ///< 200, or 503 when the server is not fit to serve
        std::string body;
    };
    struct Pages {
        std::function<Page()> health;
        std::function<Page()> metrics;
    };

    /// Listens on 127.0.0.1:`port` (0: a free port the system picks). Throws when the
    /// port cannot be had.
    StatusPort(asio::io_context& io, std::uint16_t port, ServerLog& log, Pages pages);
    ~StatusPort();
    StatusPort(const StatusPort&) = delete;
    StatusPort& operator=(const StatusPort&) = delete;

    std::uint16_t port() const;

    /// Stops listening; a request being answered still gets its answer.
    void close();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace pq::server
