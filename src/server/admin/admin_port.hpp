#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/admin/admin_protocol.hpp"
#include "server/server_log.hpp"

namespace asio {
class io_context;
}

namespace pq::server::admin {

/// The operators' way in: a Unix socket at a path of the settings, on this machine only.
/// The socket file is made readable and writable by the server's user alone (0600), and a
/// connection is served only when the peer's credentials (SO_PEERCRED) say it runs as that
/// user or as root; its user name is who the audit says acted. One request per connection.
class AdminPort {
public:
    /// The request and the operator's user name; the answer goes to `reply`, at once or later.
    using Handler = std::function<void(const Request&, const std::string& operator_name,
                                       std::function<void(Answer)> reply)>;

    /// Listens at `path`, replacing a socket file left by a server that is gone; refuses a
    /// path that is something else, or a socket another server still listens on.
    AdminPort(asio::io_context& io, const std::filesystem::path& path, ServerLog& log, Handler handler);
    ~AdminPort();
    AdminPort(const AdminPort&) = delete;
    AdminPort& operator=(const AdminPort&) = delete;

    /// Stops listening and removes the socket file.
    void close();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace pq::server::admin
