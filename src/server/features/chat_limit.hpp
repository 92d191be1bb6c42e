#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "server/ids.hpp"

namespace pq::server {

/// Each player's chat lines over a sliding window: at most `lines` within any
/// `window_seconds`. A refused line is not counted, so waiting is always enough.
class ChatLimit {
public:
    /// Whether a line of `player` may go out at `now` (Unix seconds); counts it when it may.
    bool allow(PlayerId player, std::int64_t now, int lines, int window_seconds);

private:
    void sweep(std::int64_t now, int window_seconds);

    std::unordered_map<PlayerId, std::deque<std::int64_t>> sent_;
    std::size_t sweep_at_ = 1024;
};

}  // namespace pq::server
