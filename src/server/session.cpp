#include "server/session.hpp"

#include "net/wire.hpp"
#include "server/services.hpp"

namespace pq::server {

namespace {

/// How long a finishing session waits for the client to take its last replies.
constexpr auto finish_linger = std::chrono::seconds(2);

void describe(const asio::ip::tcp::socket& socket, std::string& peer, std::string& address) {
    std::error_code error;
    const auto endpoint = socket.remote_endpoint(error);
    // The peer may already be gone, so a failed lookup gives placeholder texts instead of an
    // exception.
    if (error) {
        peer = address = "unknown";
        return;
    }
    address = endpoint.address().to_string();
    peer = endpoint_text(endpoint);
}

// Without a separator, find returns npos and the whole line is the word: `a|b` gives `a`,
// `get_ggt` stays whole.
std::string_view word_of(std::string_view line) { return line.substr(0, line.find(net::field_separator)); }

// Reply buffers larger than this are given back once written, so a connection that was
// sent one long list does not keep its size.
constexpr std::size_t kept_reply_capacity = 4 * 1024;

void give_back_if_large(std::string& buffer) {
    if (buffer.capacity() > kept_reply_capacity) std::string().swap(buffer);
}

}  // namespace

std::string endpoint_text(const asio::ip::tcp::endpoint& endpoint) {
    const std::string address = endpoint.address().to_string();
    // IPv6 text contains colons itself, so brackets mark where the address ends and the port
    // begins.
    return (endpoint.address().is_v6() ? "[" + address + "]" : address) + ":" + std::to_string(endpoint.port());
}

Session::Session(asio::ip::tcp::socket socket, ConnectionId id, SessionHost& host)
    : socket_(std::move(socket)),
      idle_timer_(socket_.get_executor()),
      sign_in_timer_(socket_.get_executor()),
      id_(id),
      host_(host),
      codec_(host.services.settings.max_line_bytes),
      read_buffer_(host.services.settings.read_buffer_start_bytes) {
    describe(socket_, peer_, address_);
}

Services& Session::services() { return host_.services; }

// Each hop between the two loops is a plain call when they are one loop.
void Session::start() {
    asio::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->begin(); });
}

void Session::close(std::string_view reason) {
    asio::dispatch(socket_.get_executor(),
                   [self = shared_from_this(), reason = std::string(reason)] { self->close_here(reason); });
}

// --- the socket's loop -------------------------------------------------------------------

void Session::begin() {
    if (closed_) return;
    host_.services.log.event(peer_, "accepted");
    last_heard_ = std::chrono::steady_clock::now();
    watch_idle();
    watch_sign_in_deadline();
    read_more();
}

void Session::close_here(std::string_view reason) {
    if (closed_.exchange(true)) return;
    std::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    idle_timer_.cancel();
    sign_in_timer_.cancel();
    // The replies stay: a write still in flight reads `in_flight_` until its handler runs.
    host_.services.log.event(peer_, "closed: " + std::string(reason));
    asio::dispatch(host_.game, [self = shared_from_this()] {
        self->pending_.clear();
        self->host_.closed(self->id_);
    });
}

void Session::read_more() {
    // Keeps run_pending from starting a second read into the same buffer.
    reading_ = true;
    socket_.async_read_some(asio::buffer(read_buffer_),
                            [self = shared_from_this()](const std::error_code& error, std::size_t bytes) {
                                self->on_read(error, bytes);
                            });
}

void Session::on_read(const std::error_code& error, std::size_t bytes) {
    reading_ = false;
    if (closed_ || draining_) return;
    if (error) {
        close_here(error == asio::error::eof ? "by the client" : "read failed: " + error.message());
        return;
    }
    last_heard_ = std::chrono::steady_clock::now();
    codec_.feed(std::string_view(read_buffer_.data(), bytes), pending_);
    fit_read_buffer(bytes);
    if (pending_.empty()) {
        read_more();
        return;
    }
    lines_out_ = true;
    asio::dispatch(host_.game, [self = shared_from_this()] { self->run_pending(); });
}

// A read that filled the buffer doubles it, up to the largest size, so a long line or a
// burst takes few reads; the first read that does not gives the memory back.
void Session::fit_read_buffer(std::size_t bytes) {
    const ServerSettings& settings = host_.services.settings;
    const std::size_t size = read_buffer_.size();
    if (bytes == size && size < settings.read_buffer_bytes) {
        read_buffer_ = std::vector<char>(std::min(size * 2, settings.read_buffer_bytes));
    } else if (bytes < size && size > settings.read_buffer_start_bytes) {
        read_buffer_ = std::vector<char>(settings.read_buffer_start_bytes);
    }
}

void Session::take_replies(std::string replies, Then then) {
    if (closed_) return;
    if (queued_.empty()) {
        queued_.swap(replies);
    } else {
        queued_ += replies;
    }
    if (in_flight_.size() + queued_.size() > host_.services.settings.max_buffered_bytes) {
        close_here("the client does not read its replies");
        return;
    }
    flush();
    switch (then) {
        case Then::wait:
            break;
        case Then::read_on:
            lines_out_ = false;
            if (!reading_) read_more();
            break;
        case Then::finish:
            drain();
            break;
    }
}

// The game is done with this session: what is written goes out, then the close, with a
// short wait for a client that does not read.
void Session::drain() {
    draining_ = true;
    if (!writing_) {
        close_here(finish_reason_);
        return;
    }
    idle_timer_.expires_after(finish_linger);
    idle_timer_.async_wait([self = shared_from_this()](const std::error_code& error) {
        if (!error) self->close_here(self->finish_reason_ + " (the last replies were not read)");
    });
}

void Session::flush() {
    if (closed_ || writing_ || queued_.empty()) return;
    writing_ = true;
    in_flight_.swap(queued_);
    asio::async_write(socket_, asio::buffer(in_flight_),
                      [self = shared_from_this()](const std::error_code& error, std::size_t) { self->on_written(error); });
}

void Session::on_written(const std::error_code& error) {
    writing_ = false;
    if (closed_) return;
    if (error) {
        close_here("write failed: " + error.message());
        return;
    }
    in_flight_.clear();
    give_back_if_large(in_flight_);
    flush();
    if (draining_ && !writing_) close_here(finish_reason_);
}

void Session::watch_idle() {
    const auto timeout = std::chrono::milliseconds(host_.services.settings.idle_timeout_ms);
    idle_timer_.expires_at(last_heard_ + timeout);
    idle_timer_.async_wait([self = shared_from_this(), timeout](const std::error_code& error) {
        // Draining, the timer waits for the last write instead.
        if (error || self->closed_ || self->draining_) return;
        // While its lines are run (a sign-in's hashing, say) the session does not read,
        // so the silence is ours.
        if (self->lines_out_) self->last_heard_ = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - self->last_heard_ >= timeout) {
            self->close_here("idle timeout");
        } else {
            self->watch_idle();
        }
    });
}

// Heartbeats and trickled bytes keep a connection from the idle timeout; a connection
// that never signs in must not hold its slot for ever that way.
void Session::watch_sign_in_deadline() {
    sign_in_timer_.expires_after(std::chrono::milliseconds(host_.services.settings.sign_in_deadline_ms));
    sign_in_timer_.async_wait([self = shared_from_this()](const std::error_code& error) {
        if (error || self->closed_ || self->draining_ || self->signed_in_) return;
        self->close_here("not signed in in time");
    });
}

// --- the game's loop ---------------------------------------------------------------------

void Session::run_pending() {
    running_ = true;
    while (!closed_ && !waiting_ && !finishing_ && !pending_.empty()) {
        const LineCodec::Event event = std::move(pending_.front());
        pending_.pop_front();
        switch (event.kind) {
            case LineCodec::Kind::line:
                running_word_ = word_of(event.text);
                host_.dispatcher.dispatch(*this, event.text);
                break;
            case LineCodec::Kind::oversize:
                host_.services.log.event(peer_, "line longer than " +
                                                    std::to_string(host_.services.settings.max_line_bytes) +
                                                    " bytes dropped");
                send(notice(line_notice::oversize));
                break;
            case LineCodec::Kind::invalid_utf8:
                host_.services.log.event(peer_, "line that is not UTF-8 dropped");
                send(notice(line_notice::invalid_utf8));
                break;
        }
    }
    running_ = false;
    if (finishing_) {
        // Lines read before the stop are not run; the socket reads no more.
        pending_.clear();
        if (!waiting_) conclude();
        return;
    }
    // Reading goes on once every line has run, not while one waits for deferred work.
    hand_back(waiting_ ? Then::wait : Then::read_on);
}

// The replies so far go to the socket's loop, with what it does next.
void Session::hand_back(Then then) {
    if (closed_ || (replies_.empty() && then == Then::wait)) return;
    asio::dispatch(socket_.get_executor(), [self = shared_from_this(), replies = std::move(replies_), then]() mutable {
        self->take_replies(std::move(replies), then);
    });
    replies_.clear();
}

void Session::finish(const Reply& last, std::string_view reason) {
    if (closed_ || finishing_) return;
    finishing_ = true;
    last_ = last;
    finish_reason_ = reason;
    // A request whose deferred work is out completes first: `resume` concludes.
    if (!waiting_) conclude();
}

// The game's work for this session is done: the last reply joins the others and the
// socket's loop closes once they are written.
void Session::conclude() {
    if (concluded_ || closed_) return;
    if (queue(*last_)) {
        concluded_ = true;
        hand_back(Then::finish);
    }
}

void Session::send(const Reply& reply) {
    if (closed_ || concluded_) return;
    if (queue(reply) && !running_) hand_back(Then::wait);  // a push between requests: out at once
}

bool Session::queue(const Reply& reply) {
    reply.append_framed(replies_, host_.services.settings.max_reply_bytes);
    if (replies_.size() > host_.services.settings.max_buffered_bytes) {
        close("the client does not read its replies");
        return false;
    }
    host_.services.metrics.reply(reply.type());
    return true;
}

void Session::defer(std::function<void()> work, std::function<void(Context&)> then) {
    waiting_ = true;
    // The game's loop keeps running until the work is back, even when stopping.
    asio::post(host_.hashing, [self = shared_from_this(), game = asio::prefer(host_.game, asio::execution::outstanding_work.tracked),
                               work = std::move(work), then = std::move(then)]() mutable {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // The session goes back with the continuation, so it is only ever released on
        // the game's loop.
        asio::post(game, [self = std::move(self), failure, then = std::move(then)] { self->resume(failure, then); });
    });
}

void Session::resume(std::exception_ptr failure, const std::function<void(Context&)>& then) {
    waiting_ = false;
    if (closed_) return;
    running_ = true;
    run_guarded(*this, running_word_, [&] {
        if (failure) std::rethrow_exception(failure);
        then(*this);
    });
    run_pending();
}

}  // namespace pq::server
