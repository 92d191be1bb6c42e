#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pq::engine {

enum class LogType { info, warning, error, exception };

std::string_view to_string(LogType type);

/// One message of the log subscription: what happened and where.
struct LogMessage {
    LogType type = LogType::info;
    std::string text;   ///< the message itself
    std::string trace;  ///< where it happened, innermost first, one frame a line
};

/// The process-wide log subscription (the engine's "log message received").
///
/// Messages are delivered synchronously, on the thread that writes them, to every
/// subscriber in the order they subscribed. Subscribers touch the scene, so messages
/// that reach them are written on the main thread; the receive thread and the
/// advertising callbacks write to stderr instead.
class Log {
public:
    using Subscriber = std::function<void(const LogMessage&)>;

    /// Keeps a subscriber for as long as it lives.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();
        void reset();

    private:
        friend class Log;
        explicit Subscription(unsigned long id) : id_(id) {}
        unsigned long id_ = 0;
    };

    [[nodiscard]] static Subscription subscribe(Subscriber subscriber);

    static void write(LogType type, std::string text, std::string trace = {});
    static void info(std::string text) { write(LogType::info, std::move(text)); }
    static void warning(std::string text) { write(LogType::warning, std::move(text)); }
    static void error(std::string text) { write(LogType::error, std::move(text)); }
    static void exception(std::string text, std::string trace) {
        write(LogType::exception, std::move(text), std::move(trace));
    }

    /// Also echo every message to stderr (the programs turn this on; tests leave it off).
    static void set_echo(bool echo);
};

}  // namespace pq::engine
