#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/parts.hpp"
#include "net/text_map.hpp"

namespace pq::net {

/// A reply handler ended with an exception; carries the reply type it was handling.
class HandlerFailure : public std::runtime_error {
public:
    HandlerFailure(std::string reply_type, const std::string& what)
        : std::runtime_error(what), reply_type_(std::move(reply_type)) {}

    const std::string& reply_type() const { return reply_type_; }

private:
    std::string reply_type_;
};

/// The one table from reply type to handler.
///
/// Each feature module adds the handlers of its own reply types when it is built; a
/// type nobody added is ignored. Types are compared exactly, letter case included.
class Dispatcher {
public:
    /// Gets the reply split on `|`; part 0 is the type.
    using Handler = std::function<void(const Parts& parts)>;
    using HandledObserver = std::function<void(std::string_view reply_type)>;

    /// Throws std::logic_error when the type already has a handler: two modules
    /// claiming one reply is a wiring mistake that must not go unnoticed.
    void add(std::string reply_type, Handler handler);

    /// Splits the reply once and runs the one handler its type names. Returns whether a
    /// handler ran; an unknown type changes nothing. A handler's exception comes out as
    /// HandlerFailure.
    bool fenxi_get(std::string_view str);

    /// Every reply type that has a handler, in order: what a fuzzer or a report walks.
    std::vector<std::string> types() const;

    /// Told the type of each reply whose handler finished without failing.
    void set_handled_observer(HandledObserver observer) { handled_observer_ = std::move(observer); }

private:
    TextMap<Handler> handlers_;
    HandledObserver handled_observer_;
};

}  // namespace pq::net
