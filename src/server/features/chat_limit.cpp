/*
 * Keeps a queue of send times for each player. allows drops the times that have left the window
 * and compares the rest with the limit; it records nothing, so the caller calls count after
 * sending.
 */
#include "server/features/chat_limit.hpp"

namespace pq::server {

bool ChatLimit::allows(PlayerId player, std::int64_t now, int lines, int window_seconds) {
    if (sent_.size() >= sweep_at_) sweep(now, window_seconds);
    const auto found = sent_.find(player);
    if (found == sent_.end()) return lines > 0;
    // With a window of 10 seconds, a line sent at 100 stops counting at 110.
    std::deque<std::int64_t>& times = found->second;
    while (!times.empty() && times.front() <= now - window_seconds) times.pop_front();
    return static_cast<int>(times.size()) < lines;
}

void ChatLimit::count(PlayerId player, std::int64_t now) { sent_[player].push_back(now); }

void ChatLimit::sweep(std::int64_t now, int window_seconds) {
    std::erase_if(sent_, [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= now - window_seconds; });
    // Sweep again only once the map has doubled, so sweeping stays cheap per line.
    sweep_at_ = std::max<std::size_t>(1024, sent_.size() * 2);
}

}  // namespace pq::server
