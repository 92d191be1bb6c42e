/*
 * Runs a real server on a background thread for tests, with low-cost settings and a clock they can
 * move. Stopping it joins the thread before the log is read, and the destructor does the same.
 */
#include "support/running_server.hpp"

#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pq::server::testing {

ServerSettings test_settings(const std::filesystem::path& folder) {
    ServerSettings settings;
    settings.port = 0;
    settings.db = folder / "server.sqlite3";
    settings.argon2_opslimit = crypto_pwhash_OPSLIMIT_MIN;
    settings.argon2_memlimit = crypto_pwhash_MEMLIMIT_MIN;
    settings.hash_threads = 1;
    return settings;
}

RunningServer::RunningServer(const ServerSettings& settings)
    : now_(std::make_shared<std::atomic<std::int64_t>>(1'700'000'000)) {
    // The lambda shares ownership of the clock, so it stays valid for as long as the server keeps
    // the function.
    server_ = std::make_unique<Server>(settings, log_, [now = now_] { return now->load(); });
    port_ = server_->port();
    thread_ = std::thread([this] { server_->run(); });
}

RunningServer::~RunningServer() { stop(); }

std::string RunningServer::stop() {
    // Makes a second call harmless, such as the destructor's after a test's own `stop`.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
    return log_.str();
}

std::uint16_t closed_port() {
    // Bind a port, learn it and let it go: nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at zero, so the system picks a free one and `getsockname` reports it.
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace pq::server::testing
