#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What `panelquest-admin` and the server say over the operators' socket: one request,
// one answer, each a line of JSON, then the server closes.
namespace pq::server::admin {

/// The longest line either side reads.
inline constexpr std::size_t max_line_bytes = 64 * 1024;

class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Request {
    std::string command;             ///< "players", "show", "ban", ...
    std::vector<std::string> args;   ///< the command's words, as typed
    std::string reason;              ///< why; required by the actions that change something
    std::optional<std::int64_t> until;  ///< when a ban or a mute ends (Unix seconds); none: never
};

struct Answer {
    bool ok = false;
    std::string text;  ///< what the operator reads: the result, or why it was refused
};

/// The line, terminator included.
std::string encode(const Request& request);
std::string encode(const Answer& answer);
/// Throws `ProtocolError` on anything that is not such a line.
Request decode_request(std::string_view line);
Answer decode_answer(std::string_view line);

}  // namespace pq::server::admin
