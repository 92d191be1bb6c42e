#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "server/ids.hpp"
#include "server/storage/chat_line_store.hpp"

namespace pq::server {

class Services;

/// Each player's chat lines over a sliding window: at most `lines` within any
/// `window_seconds`. Only a line that went out is counted: a refused one or one that
/// failed costs nothing, so waiting is always enough.
class ChatLimit {
public:
    virtual ~ChatLimit() = default;

    /// Whether a line of `player` may go out at `now` (Unix seconds).
    virtual bool allows(PlayerId player, std::int64_t now, int lines, int window_seconds) = 0;
    /// A line of `player` went out at `now`.
    virtual void count(PlayerId player, std::int64_t now, int window_seconds) = 0;
};

/// The limit of a server alone on its database: kept in memory.
class LocalChatLimit final : public ChatLimit {
public:
    bool allows(PlayerId player, std::int64_t now, int lines, int window_seconds) override;
    void count(PlayerId player, std::int64_t now, int window_seconds) override;

private:
    void sweep(std::int64_t now, int window_seconds);

    std::unordered_map<PlayerId, std::deque<std::int64_t>> sent_;
    std::size_t sweep_at_ = 1024;
};

/// The limit of a world of several servers on one database: the lines are rows, so a
/// player who reconnects through another server brings the lines they said here.
class SharedChatLimit final : public ChatLimit {
public:
    explicit SharedChatLimit(Database& db) : lines_(db) {}

    bool allows(PlayerId player, std::int64_t now, int lines, int window_seconds) override;
    void count(PlayerId player, std::int64_t now, int window_seconds) override;

private:
    ChatLineStore lines_;
};

/// The limit that fits the server's database. Its tables are migrated first.
std::unique_ptr<ChatLimit> chat_limit_for(Services& services);

}  // namespace pq::server
