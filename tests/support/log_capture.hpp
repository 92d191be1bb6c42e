#pragma once

#include <string>
#include <vector>

#include "engine/log.hpp"

namespace pq::test {

/// Collects every log message written while it lives.
class LogCapture {
public:
    LogCapture() : subscription_(engine::Log::subscribe([this](const engine::LogMessage& m) { messages.push_back(m); })) {}

    int count(engine::LogType type) const {
        int n = 0;
        for (const auto& m : messages) n += m.type == type ? 1 : 0;
        return n;
    }

    /// The messages of type exception, in order.
    std::vector<engine::LogMessage> exceptions() const {
        std::vector<engine::LogMessage> found;
        for (const auto& m : messages)
            if (m.type == engine::LogType::exception) found.push_back(m);
        return found;
    }

    std::vector<engine::LogMessage> messages;

private:
    engine::Log::Subscription subscription_;
};

}  // namespace pq::test
