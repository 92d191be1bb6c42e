#include "engine/desktop_notices.hpp"

#include <libnotify/notify.h>

#include "engine/log.hpp"

namespace pq::engine {

DesktopNotices::DesktopNotices(std::string application_name) {
    // notify_init only records the name; whether a service answers shows on the first post.
    available_ = notify_is_initted() || notify_init(application_name.c_str());
}

DesktopNotices::~DesktopNotices() {
    if (available_ && notify_is_initted()) notify_uninit();
}

bool DesktopNotices::post(std::string_view title, std::string_view body) {
    if (!available_) return false;
    const std::string summary(title);
    const std::string text(body);
    NotifyNotification* notification = notify_notification_new(summary.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    g_object_unref(notification);
    if (!shown) {
        if (!failure_logged_) {
            Log::warning(std::string("desktop notifications are not available: ") +
                         (error ? error->message : "the notification service did not answer"));
            failure_logged_ = true;
        }
        // Nobody is there to show them; stop asking the bus on every post.
        available_ = false;
    }
    if (error) g_error_free(error);
    return shown;
}

}  // namespace pq::engine
