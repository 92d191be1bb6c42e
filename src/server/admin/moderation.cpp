#include "server/admin/moderation.hpp"

#include "server/admin/admin_notices.hpp"

#include <memory>
#include <unordered_map>

namespace pq::server {

namespace {
/// How long after a kick the client's automatic sign-in again (`login2`) is refused, so a
/// kick is not undone by the next heartbeat's reconnect; signing in by hand ends it.
constexpr std::int64_t kick_hold_seconds = 600;
}  // namespace

void install_moderation(Services& services) {
    // Kicks are this process's own memory: each server of a world hears of them (the relay)
    // and holds its own players off.
    auto kicked_at = std::make_shared<std::unordered_map<PlayerId, std::int64_t>>();
    services.on_forget.add([kicked_at] { kicked_at->clear(); });
    services.kicked = [&services, kicked_at](PlayerId player) { (*kicked_at)[player] = services.unix_time(); };
    services.sign_in_refusal = [&services, kicked_at](PlayerId player, bool resuming) -> std::optional<std::string> {
        const auto ban = services.admin.in_force(player, RestrictionKind::ban, services.unix_time());
        if (ban) return admin_notice::banned(ban->reason, ban->until, services.settings.day_start_utc_offset_minutes);
        const auto kick = kicked_at->find(player);
        if (kick == kicked_at->end()) return std::nullopt;
        if (resuming && services.unix_time() - kick->second < kick_hold_seconds) return std::string(admin_notice::sign_in_again);
        kicked_at->erase(kick);
        return std::nullopt;
    };
    services.chat_refusal = [&services](PlayerId player) -> std::optional<std::string> {
        const auto mute = services.admin.in_force(player, RestrictionKind::mute, services.unix_time());
        if (!mute) return std::nullopt;
        return admin_notice::muted(mute->reason, mute->until, services.settings.day_start_utc_offset_minutes);
    };
}

}  // namespace pq::server
