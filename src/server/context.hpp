#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/ids.hpp"
#include "server/reply.hpp"

namespace pq::server {

class Services;

/// What a command handler sees of the connection its request came on.
class Context {
public:
    virtual ~Context() = default;

    virtual Services& services() = 0;

    /// "address:port", for log lines.
    virtual const std::string& peer() const = 0;
    /// The address alone, the key of per-address limits.
    virtual const std::string& address() const = 0;
    virtual ConnectionId connection() const = 0;

    /// The player this connection signed in as, if it did.
    virtual std::optional<PlayerId> player() const = 0;
    virtual void set_player(PlayerId player) = 0;

    virtual void send(const Reply& reply) = 0;

    /// Runs `work` off the event loop (password hashing), then `then` back on it. The
    /// connection's later requests wait until `then` has run, so they keep their order;
    /// `then` is skipped when the connection has closed meanwhile. Both run after the
    /// handler returned: they must own (copy) every field they use.
    virtual void defer(std::function<void()> work, std::function<void(Context&)> then) = 0;
};

/// Refuses a request with a notice (`xinxi|text`); the handler changes nothing else.
inline void refuse(Context& context, std::string_view text) { context.send(notice(text)); }

}  // namespace pq::server
