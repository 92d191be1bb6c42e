#include "server/storage/sqlite_checkpointer.hpp"

#include <sqlite3.h>

#include <string>

#include "server/storage/database.hpp"

namespace pq::server::backend {

SqliteCheckpointer::SqliteCheckpointer(const std::filesystem::path& file, bool synchronous_full,
                                       std::chrono::milliseconds interval) {
    const int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const char* pragma = synchronous_full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    if (code != SQLITE_OK || sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        throw DatabaseError("open " + file.string() + " for checkpoints: " + reason);
    }
    thread_ = std::thread([this, interval] { run(interval); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
}

void SqliteCheckpointer::catch_up() {
    // Passive: copies what no reader still needs and returns, waiting for no one. The
    // game's next write starts the log afresh only once all of it is in the file, and the
    // game writes on meanwhile: the few frames it added during a long copy are copied
    // again at once, so the log is caught up between two of its commits.
    constexpr int most_rounds = 8;
    for (int round = 0; round < most_rounds; ++round) {
        int in_log = 0;
        int copied = 0;
        if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &in_log, &copied) != SQLITE_OK) return;
        if (copied >= in_log) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void SqliteCheckpointer::run(std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, interval, [this] { return stopping_; })) {
        lock.unlock();
        catch_up();
        lock.lock();
    }
}

}  // namespace pq::server::backend
