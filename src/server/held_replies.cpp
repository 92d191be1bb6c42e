/*
 * Replays the kept sends and deferrals on the connection in order, after which new ones bypass the
 * list.
 */
#include "server/held_replies.hpp"

namespace pq::server {

void HeldReplies::release() {
    released_ = true;
    // Taken out first, leaving held_ empty while the loop runs.
    for (Held& held : std::exchange(held_, {})) {
        if (held.reply) {
            connection_.send(*held.reply);
        } else {
            connection_.defer(std::move(held.work), std::move(held.then));
        }
    }
}

}  // namespace pq::server
