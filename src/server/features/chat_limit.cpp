#include "server/features/chat_limit.hpp"

namespace pq::server {

bool ChatLimit::allow(PlayerId player, std::int64_t now, int lines, int window_seconds) {
    if (sent_.size() >= sweep_at_) sweep(now, window_seconds);
    std::deque<std::int64_t>& times = sent_[player];
    while (!times.empty() && times.front() <= now - window_seconds) times.pop_front();
    if (static_cast<int>(times.size()) >= lines) return false;
    times.push_back(now);
    return true;
}

void ChatLimit::sweep(std::int64_t now, int window_seconds) {
    std::erase_if(sent_, [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= now - window_seconds; });
    // Sweep again only once the map has doubled, so sweeping stays cheap per line.
    sweep_at_ = std::max<std::size_t>(1024, sent_.size() * 2);
}

}  // namespace pq::server
