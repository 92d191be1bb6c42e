#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What players are told of an operator's action, built in one place.
namespace pq::server::admin_notice {

/// The name announcements are spoken under in the chat's broadcast line.
inline constexpr std::string_view announcer = "系统公告";
/// What a kicked player's client reads when it tries to sign in again by itself.
inline constexpr std::string_view sign_in_again = "你已被管理员请出游戏,请重新登录";
/// The title of the mail that carries an operator's grant.
inline constexpr std::string_view grant_title = "系统发放";

/// `unix_time` as the game's clock shows it ("2027-01-05 20:00"), at the game's UTC offset.
std::string game_time(std::int64_t unix_time, int utc_offset_minutes);

/// "账号已被封禁:REASON" and its end, if it has one.
std::string banned(std::string_view reason, std::optional<std::int64_t> until, int utc_offset_minutes);
/// "你已被禁言:REASON" and its end, if it has one.
std::string muted(std::string_view reason, std::optional<std::int64_t> until, int utc_offset_minutes);
/// What a player removed from the game by an operator reads last.
std::string kicked(std::string_view reason);

}  // namespace pq::server::admin_notice
