/*
 * Builds the lines players read when an operator acts on them. The ban and mute notices share
 * with_end, which appends the end as game_time writes it and leaves the text alone when there is
 * no end.
 */
#include "server/admin/admin_notices.hpp"

#include <ctime>

namespace pq::server::admin_notice {

namespace {
std::string with_end(std::string text, std::optional<std::int64_t> until, int utc_offset_minutes) {
    if (until) text += ",到" + game_time(*until, utc_offset_minutes) + "为止";
    return text;
}
}  // namespace

std::string game_time(std::int64_t unix_time, int utc_offset_minutes) {
    // The offset is added to the seconds first and the sum read as UTC, so the machine's own time
    // zone plays no part: time 0 at 480 minutes gives "1970-01-01 08:00".
    const std::time_t shifted = static_cast<std::time_t>(unix_time + std::int64_t{utc_offset_minutes} * 60);
    std::tm parts{};
    gmtime_r(&shifted, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

std::string banned(std::string_view reason, std::optional<std::int64_t> until, int utc_offset_minutes) {
    return with_end("账号已被封禁:" + std::string(reason), until, utc_offset_minutes);
}

std::string muted(std::string_view reason, std::optional<std::int64_t> until, int utc_offset_minutes) {
    return with_end("你已被禁言:" + std::string(reason), until, utc_offset_minutes);
}

std::string kicked(std::string_view reason) { return "你已被管理员请出游戏:" + std::string(reason); }

}  // namespace pq::server::admin_notice
