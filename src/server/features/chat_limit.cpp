#include "server/features/chat_limit.hpp"

#include "server/services.hpp"

namespace pq::server {

bool LocalChatLimit::allows(PlayerId player, std::int64_t now, int lines, int window_seconds) {
    if (sent_.size() >= sweep_at_) sweep(now, window_seconds);
    const auto found = sent_.find(player);
    if (found == sent_.end()) return lines > 0;
    std::deque<std::int64_t>& times = found->second;
    while (!times.empty() && times.front() <= now - window_seconds) times.pop_front();
    return static_cast<int>(times.size()) < lines;
}

void LocalChatLimit::count(PlayerId player, std::int64_t now, int) { sent_[player].push_back(now); }

void LocalChatLimit::sweep(std::int64_t now, int window_seconds) {
    std::erase_if(sent_, [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= now - window_seconds; });
    // Sweep again only once the map has doubled, so sweeping stays cheap per line.
    sweep_at_ = std::max<std::size_t>(1024, sent_.size() * 2);
}

bool SharedChatLimit::allows(PlayerId player, std::int64_t now, int lines, int window_seconds) {
    return lines_.lines_since(player, now - window_seconds) < lines;
}

void SharedChatLimit::count(PlayerId player, std::int64_t now, int window_seconds) {
    lines_.said(player, now, now - window_seconds);
}

std::unique_ptr<ChatLimit> chat_limit_for(Services& services) {
    if (!services.db.is_postgres()) return std::make_unique<LocalChatLimit>();
    services.db.migrate(ChatLineStore::schema());
    return std::make_unique<SharedChatLimit>(services.db);
}

}  // namespace pq::server
