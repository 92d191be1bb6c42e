#include "server/session.hpp"

#include <vector>

#include "net/wire.hpp"
#include "server/services.hpp"

namespace pq::server {

namespace {

/// How long a finishing session waits for the client to take its last replies.
constexpr auto finish_linger = std::chrono::seconds(2);

void describe(const asio::ip::tcp::socket& socket, std::string& peer, std::string& address) {
    std::error_code error;
    const auto endpoint = socket.remote_endpoint(error);
    if (error) {
        peer = address = "unknown";
        return;
    }
    address = endpoint.address().to_string();
    peer = endpoint_text(endpoint);
}

std::string_view word_of(std::string_view line) { return line.substr(0, line.find(net::field_separator)); }

}  // namespace

std::string endpoint_text(const asio::ip::tcp::endpoint& endpoint) {
    const std::string address = endpoint.address().to_string();
    return (endpoint.address().is_v6() ? "[" + address + "]" : address) + ":" + std::to_string(endpoint.port());
}

Session::Session(asio::ip::tcp::socket socket, ConnectionId id, SessionHost& host)
    : socket_(std::move(socket)),
      idle_timer_(socket_.get_executor()),
      id_(id),
      host_(host),
      codec_(host.services.settings.max_line_bytes),
      read_buffer_(host.services.settings.read_buffer_bytes) {
    describe(socket_, peer_, address_);
}

Services& Session::services() { return host_.services; }

void Session::start() {
    host_.services.log.event(peer_, "accepted");
    last_heard_ = std::chrono::steady_clock::now();
    watch_idle();
    read_more();
}

void Session::close(std::string_view reason) {
    if (closed_) return;
    closed_ = true;
    std::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    idle_timer_.cancel();
    pending_.clear();
    // The replies stay: a write still in flight reads the first until its handler runs.
    host_.services.log.event(peer_, "closed: " + std::string(reason));
    host_.closed(id_);
}

void Session::finish(const Reply& last, std::string_view reason) {
    if (closed_ || finishing_) return;
    finishing_ = true;
    last_ = last;
    finish_reason_ = reason;
    pending_.clear();
    if (!waiting_) conclude();
}

void Session::conclude() {
    concluded_ = true;
    send(*last_);
    if (closed_) return;
    if (!writing_) return close(finish_reason_);
    idle_timer_.cancel();
    idle_timer_.expires_after(finish_linger);
    idle_timer_.async_wait([self = shared_from_this()](const std::error_code& error) {
        if (!error) self->close(self->finish_reason_ + " (the last replies were not read)");
    });
}

void Session::read_more() {
    reading_ = true;
    socket_.async_read_some(asio::buffer(read_buffer_),
                            [self = shared_from_this()](const std::error_code& error, std::size_t bytes) {
                                self->on_read(error, bytes);
                            });
}

void Session::on_read(const std::error_code& error, std::size_t bytes) {
    reading_ = false;
    if (closed_ || finishing_) return;
    if (error) {
        close(error == asio::error::eof ? "by the client" : "read failed: " + error.message());
        return;
    }
    last_heard_ = std::chrono::steady_clock::now();
    for (auto& event : codec_.feed(std::string_view(read_buffer_.data(), bytes))) pending_.push_back(std::move(event));
    run_pending();
}

void Session::run_pending() {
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
    if (!closed_ && !waiting_ && !finishing_ && !reading_) read_more();
}

void Session::send(const Reply& reply) {
    if (closed_) return;
    std::string line = reply.framed(host_.services.settings.max_reply_bytes);
    if (outgoing_bytes_ + line.size() > host_.services.settings.max_buffered_bytes) {
        close("the client does not read its replies");
        return;
    }
    outgoing_bytes_ += line.size();
    outgoing_.push_back(std::move(line));
    host_.services.metrics.reply(reply.type());
    if (!writing_) write_next();
}

void Session::write_next() {
    // Everything queued goes in one write: a battle's settlement and the balances it
    // changed leave together rather than a system call each.
    writing_ = true;
    std::vector<asio::const_buffer> lines;
    lines.reserve(outgoing_.size());
    for (const std::string& line : outgoing_) lines.push_back(asio::buffer(line));
    asio::async_write(socket_, lines,
                      [self = shared_from_this(), count = lines.size()](const std::error_code& error, std::size_t) {
                          self->writing_ = false;
                          if (self->closed_) return;
                          if (error) {
                              self->close("write failed: " + error.message());
                              return;
                          }
                          for (std::size_t k = 0; k < count; ++k) {
                              self->outgoing_bytes_ -= self->outgoing_.front().size();
                              self->outgoing_.pop_front();
                          }
                          if (!self->outgoing_.empty()) {
                              self->write_next();
                          } else if (self->concluded_) {
                              self->close(self->finish_reason_);
                          }
                      });
}

void Session::defer(std::function<void()> work, std::function<void(Context&)> then) {
    waiting_ = true;
    asio::post(host_.hashing, [self = shared_from_this(), loop = socket_.get_executor(), work = std::move(work),
                               then = std::move(then)]() mutable {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // The session goes back with the continuation, so it is only ever released on
        // the event loop's thread.
        asio::post(loop, [self = std::move(self), failure, then = std::move(then)] { self->resume(failure, then); });
    });
}

void Session::resume(std::exception_ptr failure, const std::function<void(Context&)>& then) {
    waiting_ = false;
    if (closed_) return;
    run_guarded(*this, running_word_, [&] {
        if (failure) std::rethrow_exception(failure);
        then(*this);
    });
    if (finishing_) return conclude();
    run_pending();
}

void Session::watch_idle() {
    const auto timeout = std::chrono::milliseconds(host_.services.settings.idle_timeout_ms);
    idle_timer_.expires_at(last_heard_ + timeout);
    idle_timer_.async_wait([self = shared_from_this(), timeout](const std::error_code& error) {
        if (error || self->closed_) return;
        // While deferred work runs the session does not read, so the silence is ours.
        if (self->waiting_) self->last_heard_ = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - self->last_heard_ >= timeout) {
            self->close("idle timeout");
        } else {
            self->watch_idle();
        }
    });
}

}  // namespace pq::server
