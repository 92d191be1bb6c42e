/*
 * Answers plain-text HTTP on a loopback socket. An accept loop gives each connection its own
 * exchange, which reads one request head, picks a page by its path, calls that page's function,
 * writes the result and closes. Pending callbacks hold shared pointers to the port's state and to
 * their exchange, so both can outlive the StatusPort object; the io_context and the log are held
 * by reference and must last as long as those callbacks. Nothing is locked, so one thread must run
 * the loop.
 */
#include "server/operations/status_port.hpp"

#include <asio.hpp>
#include <chrono>
#include <string_view>

#include "server/server_log.hpp"

namespace pq::server {

namespace {

/// A request head longer than this is no scrape of ours.
constexpr std::size_t max_head_bytes = 4096;
/// A connection that sends no whole request in this long is closed.
constexpr auto request_timeout = std::chrono::seconds(5);

std::string_view status_text(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 503: return "Service Unavailable";
        default: return "Error";
    }
}

std::string response(int status, std::string_view body) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(status_text(status)) + "\r\n";
    out += "Content-Type: text/plain; version=0.0.4; charset=utf-8\r\n";
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += body;
    return out;
}

}  // namespace

struct StatusPort::Impl : std::enable_shared_from_this<StatusPort::Impl> {
    Impl(asio::io_context& io_, ServerLog& log_, Pages pages_) : io(io_), acceptor(io_), log(log_), pages(std::move(pages_)) {}

    void accept() {
        acceptor.async_accept([self = shared_from_this()](const std::error_code& error, asio::ip::tcp::socket socket) {
            // An accept that succeeded may already be queued when the port closes, so the acceptor
            // is tested too. Without that, accepting on a closed socket would fail and start again
            // endlessly.
            if (error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
            if (!error) std::make_shared<Exchange>(std::move(socket), self)->start();
            self->accept();
        });
    }

    /// One connection: read the head, answer, close.
    struct Exchange : std::enable_shared_from_this<Exchange> {
        Exchange(asio::ip::tcp::socket socket_, std::shared_ptr<Impl> port_)
            : socket(std::move(socket_)), timer(socket.get_executor()), port(std::move(port_)) {}

        void start() {
            timer.expires_after(request_timeout);
            // The limit runs until the answer is written, so it also ends a client that does not
            // read. Closing the socket makes the pending read or write complete with an error,
            // which releases the exchange.
            timer.async_wait([self = shared_from_this()](const std::error_code& error) {
                if (error) return;
                std::error_code ignored;
                self->socket.close(ignored);
            });
            read();
        }

        void read() {
            // Reaching the size limit without a blank line completes with not_found, which still
            // gets an answer; other errors mean the connection is gone.
            asio::async_read_until(socket, asio::dynamic_buffer(head, max_head_bytes), "\r\n\r\n",
                                   [self = shared_from_this()](const std::error_code& error, std::size_t) {
                                       if (error == asio::error::not_found) return self->answer(400, "request too long\n");
                                       if (error) {
                                           // A waiting timer holds a reference, and would keep the
                                           // dead connection's exchange until the timeout.
                                           self->timer.cancel();
                                           return;
                                       }
                                       self->route();
                                   });
        }

        void route() {
            const std::string_view line = std::string_view(head).substr(0, head.find("\r\n"));
            const std::size_t first = line.find(' ');
            // With no first space, first + 1 wraps to 0 and this search finds nothing either; the
            // next line rejects both cases. For "GET /metrics?x=1 HTTP/1.1" the spaces are at 3
            // and 16, giving a 12-character path that is then cut to "/metrics".
            const std::size_t second = line.find(' ', first + 1);
            if (first == std::string_view::npos || second == std::string_view::npos) return answer(400, "bad request\n");
            const std::string_view method = line.substr(0, first);
            std::string_view path = line.substr(first + 1, second - first - 1);
            path = path.substr(0, path.find('?'));
            const std::function<Page()>* page = path == "/health"    ? &port->pages.health
                                                : path == "/metrics" ? &port->pages.metrics
                                                                     : nullptr;
            // The path is judged before the method: POST to an unknown path gets 404, POST to
            // /health gets 405.
            if (!page) return answer(404, "not found: try /health or /metrics\n");
            if (method != "GET") return answer(405, "only GET\n");
            Page made;
            // An exception leaving this handler would come out of the event loop's run, so a
            // failing page becomes a 503 and its reason goes only to the log.
            try {
                made = (*page)();
            } catch (const std::exception& error) {
                port->log.note(std::string("status page failed: ") + error.what());
                made = {503, "failing\n"};
            }
            answer(made.status, made.body);
        }

        void answer(int status, std::string_view body) {
            // The write refers to these bytes until it completes, so they live in the exchange;
            // the body may be a local of the caller.
            out = response(status, body);
            asio::async_write(socket, asio::buffer(out), [self = shared_from_this()](const std::error_code&, std::size_t) {
                std::error_code ignored;
                self->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
                self->socket.close(ignored);
                self->timer.cancel();
            });
        }

        // Declared before the timer, which is built from this socket's executor.
        asio::ip::tcp::socket socket;
        asio::steady_timer timer;
        std::shared_ptr<Impl> port;
        std::string head;
        std::string out;
    };

    asio::io_context& io;
    asio::ip::tcp::acceptor acceptor;
    ServerLog& log;
    Pages pages;
};

StatusPort::StatusPort(asio::io_context& io, std::uint16_t port, ServerLog& log, Pages pages)
    : impl_(std::make_shared<Impl>(io, log, std::move(pages))) {
    // Loopback only, whatever address the game listens on: the pages are for the
    // machine's own monitoring agent, not for the players' network.
    const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    std::error_code error;
    impl_->acceptor.open(endpoint.protocol(), error);
    if (!error) impl_->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) impl_->acceptor.bind(endpoint, error);
    if (!error) impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw std::runtime_error("cannot listen for status on 127.0.0.1:" + std::to_string(port) + ": " + error.message());
    log.note("status pages on http://127.0.0.1:" + std::to_string(this->port()) + "/metrics");
    // Started here, not in Impl's constructor, because shared_from_this needs the shared pointer
    // to exist already.
    impl_->accept();
}

StatusPort::~StatusPort() { close(); }

// The port actually bound, so a request for port 0 reports the one the system picked; 0 once
// closed.
std::uint16_t StatusPort::port() const {
    std::error_code error;
    const auto endpoint = impl_->acceptor.local_endpoint(error);
    return error ? 0 : endpoint.port();
}

// Cancels the pending accept, which ends the loop. Calling it again does no harm, as the
// destructor does after an explicit close.
void StatusPort::close() {
    std::error_code ignored;
    impl_->acceptor.close(ignored);
}

}  // namespace pq::server
