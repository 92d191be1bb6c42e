#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "server/ids.hpp"

namespace pq::server {

/// Each player's chat lines over a sliding window: at most `lines` within any
/// `window_seconds`. Only a line that went out is counted: a refused one or one that
/// failed costs nothing, so waiting is always enough.
class ChatLimit {
public:
    /// Whether a line of `player` may go out at `now` (Unix seconds).
    bool allows(PlayerId player, std::int64_t now, int lines, int window_seconds);
    /// A line of `player` went out at `now`.
    void count(PlayerId player, std::int64_t now);

private:
    void sweep(std::int64_t now, int window_seconds);

    std::unordered_map<PlayerId, std::deque<std::int64_t>> sent_;
    std::size_t sweep_at_ = 1024;
};

}  // namespace pq::server
