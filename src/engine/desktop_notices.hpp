#pragma once

#include <string>
#include <string_view>

namespace pq::engine {

/// Notifications through the desktop's notification service (libnotify over the session
/// bus). Where no service answers (no desktop, no bus), posting does nothing and says so;
/// the first failure is logged once, not on every post.
class DesktopNotices {
public:
    explicit DesktopNotices(std::string application_name);
    ~DesktopNotices();
    DesktopNotices(const DesktopNotices&) = delete;
    DesktopNotices& operator=(const DesktopNotices&) = delete;

    /// True when the service took the notification.
    bool post(std::string_view title, std::string_view body);

private:
    bool available_ = false;
    bool failure_logged_ = false;
};

}  // namespace pq::engine
