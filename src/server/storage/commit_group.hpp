#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "server/storage/database.hpp"
#include "server/time/scheduler.hpp"

namespace pq::server {

class ServerLog;

/// Changes nobody waits on (an idle win's pay) gathered so that many share one commit,
/// and so one wait for the disk: at 10,000 hunters a commit each would keep the game's
/// loop waiting on the disk a thousand times a second.
///
/// Each change runs in a transaction nested in the group's, so one that fails takes back
/// only its own writes. What the changes tell players is sent once the group is on disk
/// (`Database::after_commit`); a group whose commit fails takes every change back and
/// nobody hears of any of them.
class CommitGroup {
public:
    using Change = std::function<void()>;

    /// `window_ms`: how long a change may wait for others; 0 makes each at once, alone.
    /// `budget_ms`: how long one group may keep the loop (on the machine's clock); the
    /// changes left are the next group's, begun once the tasks due meanwhile have run.
    CommitGroup(Database& db, Scheduler& scheduler, ServerLog& log, Millis window_ms,
                Millis budget_ms = default_budget_ms);
    /// On a database a round trip away a change costs a few milliseconds, so a group of
    /// all that waited would hold every battle line behind it.
    static constexpr Millis default_budget_ms = 10;
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;

    /// Makes `change` with the next group, at most the window from now; `then` runs once
    /// its group has ended, kept or not (what comes next for the player).
    void add(Change change, std::function<void()> then = {});
    /// Makes and commits what waits, now, in as many groups as the budget asks: the
    /// gentle stop leaves nothing waiting.
    void flush();
    std::size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        Change change;
        std::function<void()> then;
    };

    /// The window's end: one group within the budget, the rest in turn after it.
    void commit_in_turn();
    /// Makes and commits the first changes of `waiting_` within the budget; returns them.
    std::vector<Waiting> commit_some();
    void commit(std::vector<Waiting>& group, std::size_t index);

    Database& db_;
    Scheduler& scheduler_;
    ServerLog& log_;
    const Millis window_ms_;
    const Millis budget_ms_;
    std::vector<Waiting> waiting_;
    std::optional<Scheduler::TimerId> timer_;
};

}  // namespace pq::server
