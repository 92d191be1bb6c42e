/*
 * Listens on a Unix socket and lets in peers whose user id is the server's own or root's. Each
 * admitted connection becomes a Client that reads one line, decodes it, passes it to the handler,
 * writes the answer and closes. A Client is kept alive by its pending operations, which hold
 * shared pointers to it, as a pending accept does for Impl. That is why both are made with
 * make_shared before start or open is called.
 */
#include "server/admin/admin_port.hpp"

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <asio.hpp>
#include <stdexcept>

namespace pq::server::admin {

namespace {

using Protocol = asio::local::stream_protocol;

/// A client that sends nothing is let go after this long.
constexpr auto request_timeout = std::chrono::seconds(10);

std::string user_name(uid_t uid) {
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_name;
    return "uid " + std::to_string(uid);
}

/// True when something listens on the socket at `path`.
bool in_use(asio::io_context& io, const std::filesystem::path& path) {
    Protocol::socket probe(io);
    std::error_code error;
    probe.connect(Protocol::endpoint(path.string()), error);
    return !error;
}

/// One operator's connection: reads a line, answers it, closes.
class Client : public std::enable_shared_from_this<Client> {
public:
    Client(Protocol::socket socket, std::string operator_name, AdminPort::Handler& handler)
        : socket_(std::move(socket)), timer_(socket_.get_executor()), operator_(std::move(operator_name)), handler_(handler) {}

    void start() {
        timer_.expires_after(request_timeout);
        // Closing the socket also ends the pending read with an error; answer then finds the
        // socket closed and writes nothing. A cancelled timer arrives here with an error and does
        // nothing.
        timer_.async_wait([self = shared_from_this()](const std::error_code& error) {
            if (!error) self->socket_.close();
        });
        read();
    }

private:
    void read() {
        asio::async_read_until(socket_, asio::dynamic_buffer(line_, max_line_bytes), '\n',
                               [self = shared_from_this()](const std::error_code& error, std::size_t length) {
                                   // The time limit covers the reading only: a handler that takes
                                   // longer to answer is not cut off.
                                   self->timer_.cancel();
                                   if (error) return self->answer({false, "the request must be one line of at most 64 KiB"});
                                   // The length counts the newline, and the buffer may hold bytes
                                   // past it; this cut drops both.
                                   self->line_.resize(length - 1);
                                   self->run();
                               });
    }

    void run() {
        Request request;
        try {
            request = decode_request(line_);
        } catch (const ProtocolError& error) {
            return answer({false, error.what()});
        }
        // The request lives only until this function returns, so a handler that replies later must
        // copy what it needs from it. The callback keeps the client alive until then.
        handler_(request, operator_, [self = shared_from_this()](Answer reply) { self->answer(std::move(reply)); });
    }

    void answer(const Answer& reply) {
        if (!socket_.is_open()) return;
        // The bytes sit in a member because async_write needs them until it completes.
        out_ = encode(reply);
        asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this()](const std::error_code&, std::size_t) {
            std::error_code ignored;
            self->socket_.shutdown(Protocol::socket::shutdown_both, ignored);
            self->socket_.close(ignored);
        });
    }

    Protocol::socket socket_;
    asio::steady_timer timer_;
    std::string operator_;
    AdminPort::Handler& handler_;
    std::string line_;
    std::string out_;
};

}  // namespace

struct AdminPort::Impl : std::enable_shared_from_this<Impl> {
    Impl(asio::io_context& io_, std::filesystem::path path_, ServerLog& log_, Handler handler_)
        : io(io_), path(std::move(path_)), log(log_), handler(std::move(handler_)), acceptor(io_) {}

    void open() {
        std::error_code error;
        // The path itself is examined without following a link, so a symbolic link counts as
        // something other than a socket and is refused.
        const auto status = std::filesystem::symlink_status(path, error);
        if (!error && std::filesystem::exists(status)) {
            if (!std::filesystem::is_socket(status))
                throw std::runtime_error("admin socket: " + path.string() + " exists and is not a socket");
            // A probe that connects means a live server. Otherwise the file is taken for a
            // leftover and removed, because bind fails on a path that exists.
            if (in_use(io, path)) throw std::runtime_error("admin socket: another server listens on " + path.string());
            std::filesystem::remove(path);
        }
        // Made 0600 from the start: there is no moment when another user could connect.
        const mode_t before = ::umask(0177);
        // Each step runs only if the one before left no error, so one check covers all three. The
        // umask is process-wide, so it is put back right after bind has created the file.
        acceptor.open(Protocol(), error);
        if (!error) acceptor.bind(Protocol::endpoint(path.string()), error);
        ::umask(before);
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error) throw std::runtime_error("admin socket: cannot listen on " + path.string() + ": " + error.message());
        ::chmod(path.c_str(), 0600);
        log.note("admin socket at " + path.string());
        accept();
    }

    void accept() {
        acceptor.async_accept([self = shared_from_this()](const std::error_code& error, Protocol::socket socket) {
            if (error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
            if (!error) self->admit(std::move(socket));
            self->accept();
        });
    }

    /// Serves the peer only when it runs as the server's user or as root.
    void admit(Protocol::socket socket) {
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(socket.native_handle(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
            log.note("admin socket: a connection without credentials refused");
            return;
        }
        if (peer.uid != ::geteuid() && peer.uid != 0) {
            log.note("admin socket: refused uid " + std::to_string(peer.uid));
            return;
        }
        const std::string name = user_name(peer.uid);
        log.note("admin socket: " + name + " (pid " + std::to_string(peer.pid) + ") connected");
        std::make_shared<Client>(std::move(socket), name, handler)->start();
    }

    void close() {
        // Both close and the destructor come through here. The second call must stop at this test,
        // or it could remove a socket file that another server has made at the path since.
        if (!acceptor.is_open()) return;
        std::error_code ignored;
        acceptor.close(ignored);
        std::filesystem::remove(path, ignored);
    }

    asio::io_context& io;
    const std::filesystem::path path;
    ServerLog& log;
    Handler handler;
    Protocol::acceptor acceptor;
};

AdminPort::AdminPort(asio::io_context& io, const std::filesystem::path& path, ServerLog& log, Handler handler)
    : impl_(std::make_shared<Impl>(io, path, log, std::move(handler))) {
    impl_->open();
}

AdminPort::~AdminPort() { impl_->close(); }

void AdminPort::close() { impl_->close(); }

}  // namespace pq::server::admin
