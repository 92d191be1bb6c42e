#pragma once

#include <concepts>
#include <exception>
#include <string_view>

#include "server/command_table.hpp"
#include "server/context.hpp"

namespace pq::server {

/// Runs one request line: looks its word up, checks the field count, the client version
/// or the session pair the command needs, then runs the handler. Whatever the line
/// holds, the outcome is a reply, a log line or nothing; a handler that fails (storage,
/// a reply that would not fit) is logged and answered with a notice, and its
/// transaction rolls back.
class Dispatcher {
public:
    explicit Dispatcher(const CommandTable& commands);

    void dispatch(Context& context, std::string_view line) const;

private:
    const CommandTable& commands_;
};

/// Logs the failure of the command `word` and answers it with the server-fault notice.
void report_failure(Context& context, std::string_view word, const std::exception& error);

/// Runs `step` of the command `word`; a failure is logged and answered with the
/// server-fault notice instead of reaching the event loop.
template <std::invocable Step>
void run_guarded(Context& context, std::string_view word, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        report_failure(context, word, error);
    }
}

/// The notices the gate and a failed handler answer with.
namespace gate_notice {
inline constexpr std::string_view malformed = "请求的格式不对";
inline constexpr std::string_view wrong_version = "客户端版本不对,请更新";
inline constexpr std::string_view not_signed_in = "请先登录";
inline constexpr std::string_view signed_in_elsewhere = "账号已在别处登录,请重新登录";
inline constexpr std::string_view stale_pair = "登录已失效,请重新登录";
inline constexpr std::string_view server_fault = "服务器出错了,请稍后再试";
inline constexpr std::string_view server_stopping = "服务器维护中,请稍后再登录";
}  // namespace gate_notice

}  // namespace pq::server
