#include "server/storage/commit_group.hpp"

#include <chrono>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "server/server_log.hpp"

namespace pq::server {

CommitGroup::CommitGroup(Database& db, Scheduler& scheduler, ServerLog& log, Millis window_ms, Millis budget_ms)
    : db_(db), scheduler_(scheduler), log_(log), window_ms_(window_ms), budget_ms_(budget_ms) {}

void CommitGroup::add(Change change, std::function<void()> then) {
    waiting_.push_back({std::move(change), std::move(then)});
    if (window_ms_ <= 0) return flush();
    if (!timer_) timer_ = scheduler_.after(window_ms_, [this] { commit_in_turn(); });
}

void CommitGroup::commit_in_turn() {
    timer_.reset();
    std::vector<Waiting> group = commit_some();
    // What the budget left is the next group's, after the tasks due meanwhile (the battle
    // lines this group kept waiting).
    if (!waiting_.empty() && !timer_) timer_ = scheduler_.after(0, [this] { commit_in_turn(); });
    for (Waiting& waiting : group)
        if (waiting.then) waiting.then();
}

void CommitGroup::flush() {
    if (timer_) scheduler_.cancel(*timer_);
    timer_.reset();
    while (!waiting_.empty()) {
        std::vector<Waiting> group = commit_some();
        for (Waiting& waiting : group)
            if (waiting.then) waiting.then();
    }
}

std::vector<CommitGroup::Waiting> CommitGroup::commit_some() {
    // Changes may add more (a win that starts the next battle at once): those wait for
    // the next group.
    std::vector<Waiting> group = std::exchange(waiting_, {});
    if (group.empty()) return group;
    const auto started = std::chrono::steady_clock::now();
    const auto budget = std::chrono::milliseconds(budget_ms_);
    std::size_t made = 0;
    {
        // A group may be flushed from inside a request; its changes are never made twice.
        std::optional<Transaction> transaction;
        try {
            transaction.emplace(db_, Transaction::Writer::alone);
            while (made < group.size() && (made == 0 || std::chrono::steady_clock::now() - started < budget))
                commit(group, made++);
            transaction->commit();
        } catch (const std::exception& error) {
            log_.note("a group of " + std::to_string(made) + " changes could not be committed: " + error.what());
        }
        // The group's transaction could not begin: its changes end unmade, as those of a
        // group whose commit fails.
        if (made == 0) made = group.size();
    }
    // Those the budget left wait first in line, before what the changes made added.
    std::vector<Waiting> left(std::make_move_iterator(group.begin() + static_cast<std::ptrdiff_t>(made)),
                              std::make_move_iterator(group.end()));
    group.resize(made);
    for (Waiting& waiting : waiting_) left.push_back(std::move(waiting));
    waiting_ = std::move(left);
    return group;
}

void CommitGroup::commit(std::vector<Waiting>& group, std::size_t index) {
    try {
        Transaction own(db_);
        group[index].change();
        own.commit();
    } catch (const std::exception& error) {
        // Its own transaction took it back; the others stand.
        log_.note(std::string("a change could not be made: ") + error.what());
    }
}

}  // namespace pq::server
