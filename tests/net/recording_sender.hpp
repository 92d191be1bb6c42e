#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.hpp"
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

/// Collects the exceptions written to the log while it lives.
class ExceptionLog {
public:
    ExceptionLog()
        : subscription_(engine::Log::subscribe([this](const engine::LogMessage& message) {
              if (message.type == engine::LogType::exception) messages.push_back(message);
          })) {}

    std::vector<engine::LogMessage> messages;

private:
    engine::Log::Subscription subscription_;
};

}  // namespace pq::net::testing
