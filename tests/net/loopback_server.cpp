/*
 * Implements the small TCP server the connection tests talk to. The constructor binds a random
 * loopback address, and listen() starts a thread that accepts clients one after another and cuts
 * their bytes into lines. The test thread writes, closes or waits meanwhile; both sides share the
 * client descriptor, the lines and the counters under mutex_, and changed_ wakes the waiters. To
 * stop, the destructor shuts the sockets down, which frees the thread from a blocking call so that
 * it can be joined.
 */
#include "loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <stdexcept>

#include "net/wire.hpp"

namespace pq::net::testing {

namespace {

constexpr int bind_attempts = 50;

// Octets stay within 1 to 254, which leaves out 0 and 255. The generator is shared and has no
// lock, so servers must not be constructed on several threads at once.
std::string random_loopback_host() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> octet(1, 254);
    return "127." + std::to_string(octet(random)) + "." + std::to_string(octet(random)) + "." +
           std::to_string(octet(random));
}

}  // namespace

// The condition is tested before the deadline, so it runs at least once and a condition that
// already holds returns without sleeping.
bool eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

LoopbackServer::LoopbackServer(std::string_view port, bool listening) {
    int port_number = 0;
    if (!parse_int(port, port_number)) throw std::invalid_argument("bad port");
    // Each try uses a new socket and a new address. The first successful bind sets listener_ and
    // so ends the loop; a failed one closes its socket.
    for (int attempt = 0; attempt < bind_attempts && listener_ < 0; ++attempt) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_number));
        const std::string host = random_loopback_host();
        ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            listener_ = fd;
            host_ = host;
        } else {
            ::close(fd);
        }
    }
    if (listener_ < 0) throw std::runtime_error("no free loopback address for port " + std::string(port));
    if (listening) listen();
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that no client slips through. Either serve() has already published
        // its client, which is shut down here, or it sees the flag after accept and closes the
        // client itself.
        stopping_ = true;
        if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
    }
    ::shutdown(listener_, SHUT_RDWR);  // wakes a blocked accept
    // The listener is closed only after the join; closed earlier, its number could be reused while
    // serve() still passes it to accept4. If listen() never ran, there is no thread to join.
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

// Call this once per server: assigning to a std::thread that is still joinable ends the program.
void LoopbackServer::listen() {
    if (::listen(listener_, 4) != 0) throw std::runtime_error("listen failed");
    thread_ = std::thread([this] { serve(); });
}

void LoopbackServer::serve() {
    while (true) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            // An interrupted call or a client that gave up before being accepted is no reason to
            // stop. Other errors, including the one caused by shutting down the listener, end the
            // thread.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        // Sends small writes at once instead of gathering them, which the tests that split a reply
        // into chunks depend on.
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                ::close(client);
                return;
            }
            client_ = client;
            ++clients_seen_;
        }
        changed_.notify_all();

        // Starts empty for each client, so half a line from a closed connection cannot become the
        // start of the next client's first line.
        std::string pending;
        char buffer[4096];
        while (true) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(got));
            std::lock_guard lock(mutex_);
            // One read may hold several lines or none. With "a;b;c" pending, "a" and "b" are
            // recorded and "c" waits for the next read.
            for (std::size_t at = pending.find(terminator); at != std::string::npos; at = pending.find(terminator)) {
                lines_.push_back(pending.substr(0, at));
                pending.erase(0, at + 1);
            }
            changed_.notify_all();
        }
        {
            // The descriptor is closed in the same locked step that clears client_, so write() and
            // close_client() cannot use a number that is already closed or reused.
            std::lock_guard lock(mutex_);
            client_ = -1;
            ::close(client);
        }
        changed_.notify_all();
    }
}

bool LoopbackServer::wait_for_clients(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return clients_seen_ >= count; });
}

std::vector<std::string> LoopbackServer::wait_for_lines(std::size_t count) {
    std::unique_lock lock(mutex_);
    // The result of the wait is ignored on purpose of reporting: after a timeout the caller gets
    // the lines that did arrive, and its comparison shows what is missing.
    changed_.wait_for(lock, patience, [&] { return lines_.size() >= count; });
    return lines_;
}

std::vector<std::string> LoopbackServer::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LoopbackServer::write(std::string_view bytes) {
    // The lock is held during the send as well, so while a large write blocks, recording lines and
    // close_client() have to wait for it.
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, patience, [&] { return client_ >= 0; });
    if (client_ < 0) throw std::runtime_error("no client to write to");
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a broken
        // connection into an error return instead of a SIGPIPE that would end the test program.
        const ssize_t sent = ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;  // the client went away; what it missed does not matter
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void LoopbackServer::close_client() {
    std::lock_guard lock(mutex_);
    // Only shuts the socket down. That ends the recv in serve(), which then closes the descriptor
    // itself; without a client nothing happens.
    if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
}

}  // namespace pq::net::testing
