/*
 * Keeps one process-wide list of subscribers behind a mutex and hands each message to them in list
 * order. Subscribing adds an entry under a fresh id and returns a handle holding that id;
 * resetting or destroying the handle erases the entry. The lock covers the list and the echo flag,
 * but not the calls to subscribers.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace pq::engine {

namespace {

struct Subscribers {
    std::mutex mutex;
    std::vector<std::pair<unsigned long, Log::Subscriber>> list;
    // Starts at 1 because id 0 marks a handle that holds no subscription.
    unsigned long next_id = 1;
    bool echo = false;
};

Subscribers& subscribers() {
    static Subscribers instance;
    return instance;
}

}  // namespace

std::string_view to_string(LogType type) {
    switch (type) {
        case LogType::info: return "info";
        case LogType::warning: return "warning";
        case LogType::error: return "error";
        case LogType::exception: return "exception";
    }
    return "info";
}

// The source is left with id 0, so its destructor does not remove the entry that now belongs here.
Log::Subscription::Subscription(Subscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Log::Subscription& Log::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far must end first, or its entry would stay listed with no
        // handle to remove it.
        reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Log::Subscription::~Subscription() { reset(); }

void Log::Subscription::reset() {
    if (id_ == 0) return;
    auto& s = subscribers();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.list, [this](const auto& entry) { return entry.first == id_; });
    id_ = 0;
}

Log::Subscription Log::subscribe(Subscriber subscriber) {
    auto& s = subscribers();
    std::lock_guard lock(s.mutex);
    const unsigned long id = s.next_id++;
    s.list.emplace_back(id, std::move(subscriber));
    return Subscription(id);
}

void Log::write(LogType type, std::string text, std::string trace) {
    const LogMessage message{type, std::move(text), std::move(trace)};
    // Subscribers are copied and called after unlocking, so one may log, subscribe or unsubscribe
    // without deadlocking on this mutex. One removed during delivery can still receive the current
    // message.
    std::vector<Subscriber> targets;
    bool echo = false;
    {
        auto& s = subscribers();
        std::lock_guard lock(s.mutex);
        targets.reserve(s.list.size());
        for (const auto& entry : s.list) targets.push_back(entry.second);
        echo = s.echo;
    }
    if (echo) {
        std::fprintf(stderr, "[%s] %s\n", std::string(to_string(type)).c_str(), message.text.c_str());
        if (!message.trace.empty()) std::fprintf(stderr, "%s\n", message.trace.c_str());
    }
    for (const auto& subscriber : targets) subscriber(message);
}

void Log::set_echo(bool echo) {
    auto& s = subscribers();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace pq::engine
