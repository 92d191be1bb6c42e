/*
 * Carries one request to a server over a Unix stream socket and returns its decoded answer. The
 * request is encoded to text and sent whole, then bytes are gathered until the first newline, and
 * what stands before it is decoded. Each call opens its own connection. Failed socket calls and
 * undecodable answers both leave as ConnectionError.
 */
#include "admin_client.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pq::admin_tool {

namespace {

/// Closes the descriptor when the ask ends, however it ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads errno, so call it directly after the call that failed, before anything else can change it.
std::string failure(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

server::admin::Answer ask(const std::filesystem::path& path, const server::admin::Request& request) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // Equality is refused too, because the copy below includes the closing NUL: with Linux's
    // 108-byte sun_path the longest name is 107 bytes.
    if (name.size() >= sizeof address.sun_path) throw ConnectionError("the socket path is too long: " + name);
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);

    const Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (socket.fd < 0) throw ConnectionError(failure("socket"));
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw ConnectionError(failure("cannot reach the server at " + name));

    const std::string line = server::admin::encode(request);
    for (std::size_t sent = 0; sent < line.size();) {
        // A send may take only part of the line, so sent marks where the next one resumes.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process.
        const ssize_t wrote = ::send(socket.fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) throw ConnectionError(failure("sending the request"));
        sent += static_cast<std::size_t>(wrote);
    }

    std::string answer;
    char buffer[4096];
    while (answer.find('\n') == std::string::npos) {
        const ssize_t got = ::recv(socket.fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ConnectionError(failure("reading the answer"));
        // Zero means the peer closed; a partial line received before that is dropped.
        if (got == 0) throw ConnectionError("the server closed the socket without an answer");
        answer.append(buffer, static_cast<std::size_t>(got));
        // Bounds the memory used when no newline comes. The test follows the append, so the text
        // can pass the limit by at most one buffer.
        if (answer.size() > 16 * server::admin::max_line_bytes) throw ConnectionError("the answer is too long");
    }
    answer.resize(answer.find('\n'));
    try {
        return server::admin::decode_answer(answer);
    } catch (const server::admin::ProtocolError& error) {
        throw ConnectionError(std::string("the server's answer cannot be read: ") + error.what());
    }
}

}  // namespace pq::admin_tool
