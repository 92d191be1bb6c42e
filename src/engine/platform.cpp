/*
 * Connects the game to the desktop: the wall clock, notifications and opening links in another
 * program. Opening a link reports whether the program could be started, not whether it then showed
 * the page.
 */
#include "engine/platform.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/desktop_notices.hpp"
#include "engine/log.hpp"

extern char** environ;

namespace pq::engine {

DesktopPlatform::DesktopPlatform(DesktopPlatformOptions options) : options_(std::move(options)) {}

DesktopPlatform::~DesktopPlatform() = default;

std::int64_t DesktopPlatform::unix_seconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool DesktopPlatform::notify(std::string_view title, std::string_view body) {
    // The notification object is made on first use and kept for later calls.
    if (!notices_) notices_ = std::make_unique<DesktopNotices>(options_.application_name);
    return notices_->post(title, body);
}

bool DesktopPlatform::open_url(std::string_view url) {
    if (url.empty()) {
        Log::error("no link to open");
        return false;
    }
    // Own copies, because argv needs writable, null-terminated strings and a string_view promises
    // neither.
    std::string command = options_.open_command;
    std::string address(url);
    char* argv[] = {command.data(), address.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value, so it goes to strerror() directly instead of errno.
    const int failed = ::posix_spawnp(&child, command.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::error("cannot open " + address + ": " + command + ": " + std::strerror(failed));
        return false;
    }
    // The opener may live as long as the browser it starts; wait for it off the main
    // thread so it leaves no zombie behind.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait before the child ends; only then is it repeated.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace pq::engine
