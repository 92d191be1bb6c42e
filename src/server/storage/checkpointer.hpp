#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace pq::server {

/// Copies what the write-ahead log holds into the database file on a thread of its own,
/// every `interval`, so that copying pages and waiting for the disk seldom stall the
/// server's loop. SQLite otherwise does all of it inside whichever commit fills the log
/// (a thousand pages), which under thousands of hunters' wins is a commit every second
/// or so that waits for the disk, for hundreds of milliseconds on a busy one.
///
/// It uses a connection of its own and passive checkpoints, which never block the
/// writer. The writer's own automatic checkpoint stays on: it is what starts the log
/// afresh, and by then it finds most pages copied, so it has little left to do. The log
/// stays the durable record until the copy is done, so stopping or killing the process
/// at any point loses nothing.
class Checkpointer {
public:
    Checkpointer(const std::filesystem::path& file, std::chrono::milliseconds interval);
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;
    /// Runs a last checkpoint and stops the thread.
    ~Checkpointer();

private:
    void run();

    sqlite3* db_ = nullptr;
    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pq::server
