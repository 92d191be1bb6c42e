#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/request_sender.hpp"

namespace pq::net::testing {

/// Keeps every request line instead of sending it; `fail` makes a send throw, as a
/// reconnect that cannot reach the server does.
class RecordingSender : public RequestSender {
public:
    void SendMessage(std::string_view message) override {
        if (fail) fail();
        sent.emplace_back(message);
    }

    std::vector<std::string> sent;
    std::function<void()> fail;
};


}  // namespace pq::net::testing
