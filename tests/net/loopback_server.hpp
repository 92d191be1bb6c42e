#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pq::net::testing {

inline constexpr std::chrono::seconds patience{5};

/// Polls `done` until it holds or patience runs out; returns whether it held.
bool eventually(const std::function<bool()>& done);

/// A stand-in game server on loopback: it takes one client at a time, records every
/// line it receives (terminator removed), writes the bytes a test chooses and closes the
/// client on demand.
///
/// Each server sits on its own address in 127.0.0.0/8, so tests running side by side
/// can all use the real ports of the server table.
class LoopbackServer {
public:
    /// Binds a fresh loopback address on `port`. Until `listen()` runs, connects to it are
    /// refused, which is how a test shows a server that is down.
    explicit LoopbackServer(std::string_view port, bool listening = true);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    const std::string& host() const { return host_; }

    void listen();

    /// Waits until `count` clients have connected since the start.
    bool wait_for_clients(int count);
    /// Waits until `count` lines have arrived in all; returns every line so far.
    std::vector<std::string> wait_for_lines(std::size_t count);
    std::vector<std::string> lines() const;

    /// Writes bytes to the current client, waiting for one to connect first.
    void write(std::string_view bytes);
    /// Ends the current client's connection from the server side.
    void close_client();

private:
    void serve();

    std::string host_;
    int listener_ = -1;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int client_ = -1;
    int clients_seen_ = 0;
    bool stopping_ = false;
    std::vector<std::string> lines_;
};

}  // namespace pq::net::testing
