#include "server/storage/checkpointer.hpp"

#include <sqlite3.h>

#include "server/storage/database.hpp"

namespace pq::server {

Checkpointer::Checkpointer(const std::filesystem::path& file, std::chrono::milliseconds interval)
    : interval_(interval) {
    const int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        throw DatabaseError("open " + file.string() + " for checkpoints: " + reason);
    }
    // A passive checkpoint takes no lock the writer waits on; a busy reader only shortens it.
    sqlite3_busy_timeout(db_, 0);
    thread_ = std::thread([this] { run(); });
}

Checkpointer::~Checkpointer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
}

void Checkpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool stop = wake_.wait_for(lock, interval_, [this] { return stopping_; });
        lock.unlock();
        // Through the pragma, which opens the database first: a connection that has read
        // nothing yet does not know it is in WAL mode, and the bare call then does nothing.
        // One that cannot finish now (the log is busy) is simply tried again.
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr);
        lock.lock();
        if (stop) return;
    }
}

}  // namespace pq::server
