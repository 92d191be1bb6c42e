#include "server/admin/moderation.hpp"

#include "server/admin/admin_notices.hpp"

namespace pq::server {

void install_moderation(Services& services) {
    services.sign_in_refusal = [&services](PlayerId player) -> std::optional<std::string> {
        const auto ban = services.admin.in_force(player, RestrictionKind::ban, services.unix_time());
        if (!ban) return std::nullopt;
        return admin_notice::banned(ban->reason, ban->until, services.settings.day_start_utc_offset_minutes);
    };
    services.chat_refusal = [&services](PlayerId player) -> std::optional<std::string> {
        const auto mute = services.admin.in_force(player, RestrictionKind::mute, services.unix_time());
        if (!mute) return std::nullopt;
        return admin_notice::muted(mute->reason, mute->until, services.settings.day_start_utc_offset_minutes);
    };
}

}  // namespace pq::server
