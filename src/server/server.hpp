#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "server/services.hpp"
#include "server/settings.hpp"

namespace pq::server {

/// The game server: one listening socket, one asio event loop and one session per
/// connection, the command table of every feature, and a thread per core for password
/// hashing so a sign-in never stalls the other players.
class Server {
public:
    /// Opens the database (bringing its tables up to date) and starts listening; the
    /// port is taken at once, so `port()` is known before `run()`. Throws on a bad
    /// setting, a database that cannot be opened or a port that cannot be had.
    /// `battle_clock` is the scheduler's (battles, countdowns); by default the machine's
    /// steady clock, sped up by the setting `battle_clock_rate`. A test that passes its own
    /// moves it with `step_battle_clock`.
    Server(const ServerSettings& settings, std::ostream& log_sink, UnixClock clock = system_unix_time,
           MillisClock battle_clock = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// The port listened on (the one the system chose when the setting is 0).
    std::uint16_t port() const;
    /// The operator's status port, when the settings open one.
    std::optional<std::uint16_t> status_port() const;

    /// Runs the event loop on the calling thread until `stop()`; once per server.
    void run();

    /// Closes the listener and every connection and makes `run()` return. Any thread.
    void stop();

    /// For a test that passed its own battle clock: moves it to `target` on the event
    /// loop through `set_clock`, instant by instant, running each timer at its own
    /// instant, and returns when done. Call from another thread than `run()`'s.
    void step_battle_clock(Millis target, std::function<void(Millis)> set_clock);

    /// Makes SIGINT and SIGTERM stop the server.
    void stop_on_signals();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pq::server
