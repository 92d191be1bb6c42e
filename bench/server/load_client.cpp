/*
 * Plays one client of the load run as a chain of asio callbacks: connect, register, sign in, then
 * wait until go starts the heartbeat and one kind of work. Requests, battles and chat are loops
 * that read a line, record a figure in the shared Run and start the next read, until the deadline
 * closes the socket. Callbacks hold a shared pointer to the client, so it must be owned by one
 * before start is called. Nothing here is locked, so the clients sharing a Run must run on one
 * thread, and the deadline must be set before go.
 */
#include "load_client.hpp"

#include <charconv>
#include <iostream>

#include "net/wire.hpp"

namespace pq::load {

LoadClient::LoadClient(asio::io_context& io, Run& run, std::string account, std::function<void(bool)> signed_in)
    : socket_(io), heartbeat_(io), hunt_start_(io), speak_(io), run_(run), account_(std::move(account)), signed_in_(std::move(signed_in)) {}

void LoadClient::start() {
    started_ = std::chrono::steady_clock::now();
    if (run_.source) {
        // Many connections to one port need more source addresses than one has ports.
        std::error_code error;
        // A socket must be open before it can be bound, and in the server's address family. Port 0
        // lets the system choose the port.
        socket_.open(run_.server.protocol(), error);
        if (!error) socket_.bind({*run_.source, 0}, error);
        if (error) return fail("bind: " + error.message());
    }
    socket_.async_connect(run_.server, [self = shared_from_this()](const std::error_code& error) {
        if (error) return self->fail("connect: " + error.message());
        // A chat line right after a heartbeat must not wait for the heartbeat's ack.
        std::error_code ignored;
        self->socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
        // A key-value connection has no account, so it is ready once connected and adds no sign-in
        // sample.
        if (self->run_.target == Target::key_value) return self->signed_in_(true);
        const std::string credentials = self->account_ + "|" + self->run_.password + "|" + std::string(net::client_version);
        self->send("zhuce|" + credentials);
        // A name left from an earlier run is refused as taken; signing in still works.
        self->await("", [self, credentials](const std::string&) {
            self->send("login|" + credentials);
            self->await("login", [self](const std::string& reply) {
                const auto parts = net::split_copy(reply, net::field_separator);
                // The reply is the type followed by two values that the later game requests send
                // back, so fewer than three parts cannot be used.
                if (parts.size() < 3) return self->fail("login reply without a pair");
                self->sjs_ = parts[1];
                self->szzz_ = parts[2];
                // Measured from start, so the figure takes in connecting and registering as well
                // as the login itself.
                self->run_.sign_in.add(std::chrono::steady_clock::now() - self->started_);
                self->signed_in_(true);
            });
        });
    });
}

// Call it after signed_in has reported, on the thread that runs this client's loop. hunt_after
// matters only in a hunting run. The heartbeat starts before the idle check because an idle player
// does nothing else, and its beat also ends the run.
void LoadClient::go(std::chrono::milliseconds hunt_after) {
    if (failed_) return;
    if (run_.target == Target::panelquest) beat();
    if (run_.idle) return;
    if (run_.chat) {
        if (speaker_) speak_next();
        // A listener may hear nothing more: the deadline closes it all the same.
        hunt_start_.expires_at(run_.deadline);
        // Chat runs do not hunt, so the hunting timer is free to serve as the deadline. Closing
        // the socket ends the pending read with operation_aborted, which await takes as a normal
        // end.
        hunt_start_.async_wait([self = shared_from_this()](const std::error_code& error) {
            if (error) return;
            self->heartbeat_.cancel();
            self->speak_.cancel();
            std::error_code ignored;
            self->socket_.close(ignored);
        });
        return watch_chat();
    }
    if (!run_.hunt) return request_once();
    hunt_start_.expires_after(hunt_after);
    // The delay holds back only the start request; watch_battles below is already reading by then,
    // so the first battle lines are not missed.
    hunt_start_.async_wait([self = shared_from_this()](const std::error_code& error) {
        if (!error && !self->failed_ && self->socket_.is_open()) self->send("bat_start|" + self->sjs_ + "|" + self->szzz_);
    });
    watch_battles();
}

std::string LoadClient::request_line() const {
    return run_.target == Target::key_value ? "PING" : "get_ggt|" + sjs_ + "|" + szzz_;
}

// Must match the text before the first field separator of the answer to request_line, or await
// would skip that answer and keep reading. A line without a separator, such as +PONG, is compared
// whole.
std::string_view LoadClient::answer_type() const { return run_.target == Target::key_value ? "+PONG" : "get_ggt"; }

// The key-value server's inline commands and replies end in CR LF.
std::string_view LoadClient::terminator() const {
    return run_.target == Target::key_value ? std::string_view("\r\n") : std::string_view(&net::terminator, 1);
}

// Reads one line per call and calls itself again from the callback. The deadline is checked
// between lines, so a line already awaited is still handled before the socket closes.
void LoadClient::watch_battles() {
    if (std::chrono::steady_clock::now() >= run_.deadline) {
        heartbeat_.cancel();
        hunt_start_.cancel();
        std::error_code ignored;
        socket_.close(ignored);
        return;
    }
    await("", [self = shared_from_this()](const std::string& reply) {
        const auto now = std::chrono::steady_clock::now();
        const std::string_view type = std::string_view(reply).substr(0, reply.find(net::field_separator));
        // The opening line of a battle sets the reference time, so the first action is measured
        // from it and later ones from the action before.
        if (type == "ss_a") {
            ++self->run_.battles;
            self->last_battle_line_ = now;
        } else if (type == "bat_s") {
            ++self->run_.actions;
            // Lines that come once the run is over are not counted: the players closing
            // then are the tool's doing, not the pace of a steady game.
            if (self->last_battle_line_ && now >= self->run_.measure_from && now < self->run_.deadline) {
                // Early and late lines count alike: with a step of 1000 ms, gaps of 1030 and 980
                // ms give 30 and 20 ms of jitter.
                const auto late = now - *self->last_battle_line_ - self->run_.action_step;
                self->run_.jitter.add(late < late.zero() ? -late : late);
            }
            self->last_battle_line_ = now;
        } else if (type.starts_with("bat_js")) {
            // Clearing the time at a battle's end keeps the wait before the next battle out of the
            // jitter.
            self->last_battle_line_.reset();
        }
        self->watch_battles();
    });
}

// A chat line's text is the speaker's steady clock, which every process of the machine
// shares, in microseconds: each listener's delay is its own clock less that.
std::int64_t steady_micros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void LoadClient::speak_next() {
    // The chat limit lets a player say four lines in ten seconds.
    speak_.expires_after(std::chrono::seconds(3));
    speak_.async_wait([self = shared_from_this()](const std::error_code& error) {
        if (error || self->failed_ || !self->socket_.is_open()) return;
        if (std::chrono::steady_clock::now() >= self->run_.deadline) return;
        // The leading t marks the text as a send time, which watch_chat checks for before it reads
        // the digits.
        self->send("fasonglt|t" + std::to_string(steady_micros()) + "|" + self->sjs_ + "|" + self->szzz_);
        self->speak_next();
    });
}

void LoadClient::watch_chat() {
    if (std::chrono::steady_clock::now() >= run_.deadline) {
        heartbeat_.cancel();
        speak_.cancel();
        std::error_code ignored;
        socket_.close(ignored);
        return;
    }
    await("chat", [self = shared_from_this()](const std::string& reply) {
        if (!self->socket_.is_open()) return;
        const auto now = std::chrono::steady_clock::now();
        const auto parts = net::split_copy(reply, net::field_separator);
        std::int64_t sent = 0;
        // Ordinary chat lines fail these tests and are skipped. For chat|name|0|t5000000|-1 the
        // text is part 3 and sent becomes 5000000; heard when the clock shows 5002500, it adds
        // 2500 microseconds.
        const bool timed = parts.size() > 3 && parts[3].size() > 1 && parts[3][0] == 't' &&
                           std::from_chars(parts[3].data() + 1, parts[3].data() + parts[3].size(), sent).ec == std::errc{};
        if (timed && now >= self->run_.measure_from && now < self->run_.deadline) {
            self->run_.chat_latency.add(std::chrono::microseconds(steady_micros() - sent));
        }
        self->watch_chat();
    });
}

// The next request goes out only after the last is answered, so the rate follows the latency:
// answers taking 2 ms allow at most 500 requests a second per connection. A request under way at
// the deadline is still awaited and counted.
void LoadClient::request_once() {
    if (std::chrono::steady_clock::now() >= run_.deadline) {
        heartbeat_.cancel();
        std::error_code ignored;
        socket_.close(ignored);
        return;
    }
    const auto sent = std::chrono::steady_clock::now();
    send(request_line());
    await(std::string(answer_type()), [self = shared_from_this(), sent](const std::string&) {
        self->run_.requests.add(std::chrono::steady_clock::now() - sent);
        self->request_once();
    });
}

void LoadClient::beat() {
    heartbeat_.expires_after(run_.heartbeat_every);
    heartbeat_.async_wait([self = shared_from_this()](const std::error_code& error) {
        if (error || self->failed_ || !self->socket_.is_open()) return;
        // An idle client has no read loop to notice the deadline, so the first beat after it
        // closes the socket.
        if (self->run_.idle && std::chrono::steady_clock::now() >= self->run_.deadline) {
            std::error_code ignored;
            self->socket_.close(ignored);
            return;
        }
        self->send("xintiao|" + self->sjs_ + "|" + self->szzz_);
        ++self->run_.heartbeats;
        self->beat();
    });
}

void LoadClient::send(std::string line) {
    // One write at a time, so a heartbeat never splits a request.
    outgoing_.push_back(std::move(line) += terminator());
    // The line being written stays in the queue until it is done, so a size of one means no write
    // is under way; otherwise the write handler gets to this line in turn.
    if (outgoing_.size() == 1) write_next();
}

void LoadClient::write_next() {
    // The buffer refers to the queued string without copying it, so the string may be removed only
    // in the handler.
    asio::async_write(socket_, asio::buffer(outgoing_.front()),
                      [self = shared_from_this()](const std::error_code& error, std::size_t) {
                          if (error) {
                              self->outgoing_.clear();
                              // With the socket already closed here, the write error is the result
                              // of that close and not a failure of the run.
                              if (self->socket_.is_open()) self->fail("write: " + error.message());
                              return;
                          }
                          self->outgoing_.pop_front();
                          if (!self->outgoing_.empty()) self->write_next();
                      });
}

// Passes the next line of the given type to then and drops the others on the way; an empty type
// accepts any line. Keep one await pending at a time, as they share received_.
void LoadClient::await(std::string type, std::function<void(const std::string&)> then) {
    asio::async_read_until(
        socket_, asio::dynamic_buffer(received_), std::string(terminator()),
        [self = shared_from_this(), type = std::move(type), then = std::move(then)](const std::error_code& error,
                                                                                     std::size_t length) mutable {
            if (error == asio::error::operation_aborted && !self->socket_.is_open()) return;  // closed at the deadline
            if (error) return self->fail("read: " + error.message());
            // A read may bring in more than one line. length runs through the first terminator, so
            // for chat|a and a one-byte terminator it is 7: six characters become the reply and
            // the bytes after the seventh stay for the next await.
            std::string reply = self->received_.substr(0, length - self->terminator().size());
            self->received_.erase(0, length);
            const std::string_view reply_type = std::string_view(reply).substr(0, reply.find(net::field_separator));
            if (!type.empty() && reply_type != type) {
                // A refused login is answered with a notice, not a login line, so waiting on would
                // never end.
                if (reply_type == "xinxi" && type == "login") return self->fail("sign-in refused: " + reply);
                return self->await(std::move(type), std::move(then));
            }
            // Runs last because then usually starts the next await, which needs the handled line
            // already gone from received_.
            then(reply);
        });
}

void LoadClient::fail(const std::string& what) {
    if (failed_) return;
    // Set before the timers and socket are shut, so errors that follow from closing them do not
    // count this client as failed twice.
    failed_ = true;
    ++run_.failures;
    std::cerr << "panelquest-load: " << account_ << ": " << what << '\n';
    heartbeat_.cancel();
    hunt_start_.cancel();
    speak_.cancel();
    std::error_code ignored;
    socket_.close(ignored);
    if (sjs_.empty()) signed_in_(false);
}

}  // namespace pq::load
