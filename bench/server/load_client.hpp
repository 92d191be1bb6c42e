#pragma once

#include <asio.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "latency.hpp"

namespace pq::load {

/// What the run talks to.
enum class Target {
    panelquest,  ///< our server: each player registers, signs in and sends `get_ggt`
    key_value,   ///< a key-value server's inline `PING`, the yardstick of the same generator
};

/// What every scripted player of a run shares.
struct Run {
    asio::ip::tcp::endpoint server;
    std::optional<asio::ip::address> source;  ///< the local address every connection binds to
    Target target = Target::panelquest;
    bool idle = false;  ///< signed-in players only beat, until the deadline
    std::string password = "load-password";
    std::chrono::seconds heartbeat_every{3};  ///< as often as the game client beats
    std::chrono::steady_clock::time_point deadline;

    Latencies sign_in;   ///< registration and sign-in, connect to `login` reply
    Latencies requests;  ///< the light request, sent to answered
    bool hunt = false;   ///< send bat_start and watch the battle stream instead of requests
    std::chrono::milliseconds action_step{600};  ///< the server's pace between action lines
    Latencies jitter;    ///< how far each action line came from one step after the line before
    std::chrono::steady_clock::time_point measure_from;  ///< jitter before this (everybody's first battles) is not counted
    bool chat = false;   ///< listen for chat lines (and speak, for the speakers) instead
    Latencies chat_latency;  ///< a chat line from its speaker's send to each listener
    std::size_t battles = 0;
    std::size_t actions = 0;
    std::size_t heartbeats = 0;
    std::size_t failures = 0;
};

/// One scripted player: connects, registers, signs in, then, once `go()` is called,
/// sends the light request (`get_ggt`) again as soon as each is answered, or (hunting)
/// sends `bat_start` and times the battle lines as they come, with a heartbeat every few
/// seconds, until the run's deadline. Idle, it only beats. In a chat run it reads the
/// chat lines, a speaker saying one every few seconds, and times each from its send. Against a key-value server it
/// only connects, and sends `PING` the same way, without heartbeats.
class LoadClient : public std::enable_shared_from_this<LoadClient> {
public:
    LoadClient(asio::io_context& io, Run& run, std::string account, std::function<void(bool)> signed_in);

    void start();
    /// The measured phase: a hunter presses start after `hunt_after` (players do not all
    /// begin in the same instant), reading its replies meanwhile.
    void go(std::chrono::milliseconds hunt_after = std::chrono::milliseconds(0));
    /// In a chat run, this player also says a line every few seconds.
    void make_speaker() { speaker_ = true; }

private:
    void send(std::string line);
    void write_next();
    /// Reads replies until one of type `type` arrives (others are skipped).
    void await(std::string type, std::function<void(const std::string&)> then);
    /// The request line and the type of its answer, terminators apart.
    std::string request_line() const;
    std::string_view answer_type() const;
    std::string_view terminator() const;
    void request_once();
    void watch_battles();
    void watch_chat();
    void speak_next();
    void beat();
    void fail(const std::string& what);

    asio::ip::tcp::socket socket_;
    asio::steady_timer heartbeat_;
    asio::steady_timer hunt_start_;
    asio::steady_timer speak_;
    Run& run_;
    std::string account_;
    std::function<void(bool)> signed_in_;
    std::string sjs_, szzz_;
    std::string received_;
    std::deque<std::string> outgoing_;
    std::chrono::steady_clock::time_point started_;
    std::optional<std::chrono::steady_clock::time_point> last_battle_line_;  ///< ss_a or bat_s
    bool failed_ = false;
    bool speaker_ = false;
};

}  // namespace pq::load
