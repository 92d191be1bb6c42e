#pragma once

#include <string_view>

namespace pq::net {

/// Where request lines go. The connection is the real one; tests record instead.
class RequestSender {
public:
    virtual ~RequestSender() = default;

    /// Sends one request line, given without its terminator.
    virtual void SendMessage(std::string_view message) = 0;
};

}  // namespace pq::net
