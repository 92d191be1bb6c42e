/*
 * Delivers short notices to standard error or into a list, each implementation holding its own
 * mutex so that posts from several threads do not interleave.
 */
#include "app/system_toast.hpp"

#include <cstdio>

namespace pq::app {

void StderrToast::post(std::string_view text) {
    const std::lock_guard lock(mutex_);
    // A view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "[toast] %.*s\n", static_cast<int>(text.size()), text.data());
}

void RecordingToast::post(std::string_view text) {
    const std::lock_guard lock(mutex_);
    posted_.emplace_back(text);
}

std::vector<std::string> RecordingToast::posted() const {
    const std::lock_guard lock(mutex_);
    // The copy is made under the lock, so the caller can walk it while other threads post.
    return posted_;
}

}  // namespace pq::app
