#pragma once

#include <string_view>

namespace pq::server::account_notice {

/// The client recognises this exact text as "the account name is taken".
inline constexpr std::string_view duplicate_account = "账号重复啦";
inline constexpr std::string_view wrong_credentials = "账号或密码错误";
inline constexpr std::string_view too_many_failures = "登录失败次数太多,请稍后再试";
inline constexpr std::string_view account_name_taken = "这个账号已经有人用了";
inline constexpr std::string_view too_many_registrations = "注册太频繁了,请稍后再试";
inline constexpr std::string_view display_name_taken = "这个名字已经有人用了";

}  // namespace pq::server::account_notice
