#include "server/storage/commit_group.hpp"

#include <exception>
#include <string>
#include <utility>

#include "server/server_log.hpp"

namespace pq::server {

CommitGroup::CommitGroup(Database& db, Scheduler& scheduler, ServerLog& log, Millis window_ms)
    : db_(db), scheduler_(scheduler), log_(log), window_ms_(window_ms) {}

void CommitGroup::add(Change change, std::function<void()> then) {
    waiting_.push_back({std::move(change), std::move(then)});
    if (window_ms_ <= 0) return flush();
    if (!timer_) timer_ = scheduler_.after(window_ms_, [this] {
        timer_.reset();
        flush();
    });
}

void CommitGroup::flush() {
    if (timer_) scheduler_.cancel(*timer_);
    timer_.reset();
    // Changes may add more (a win that starts the next battle at once): those wait for
    // the next group.
    std::vector<Waiting> group = std::exchange(waiting_, {});
    if (group.empty()) return;
    commit(group);
    for (Waiting& waiting : group)
        if (waiting.then) waiting.then();
}

void CommitGroup::commit(std::vector<Waiting>& group) {
    try {
        // A group may be flushed from inside a request; its changes are never made twice.
        Transaction transaction(db_, Transaction::Writer::alone);
        for (Waiting& waiting : group) {
            try {
                Transaction own(db_);
                waiting.change();
                own.commit();
            } catch (const std::exception& error) {
                // Its own transaction took it back; the others stand.
                log_.note(std::string("a change could not be made: ") + error.what());
            }
        }
        transaction.commit();
    } catch (const std::exception& error) {
        log_.note("a group of " + std::to_string(group.size()) + " changes could not be committed: " + error.what());
    }
}

}  // namespace pq::server
