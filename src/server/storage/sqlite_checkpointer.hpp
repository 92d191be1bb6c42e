#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace pq::server::backend {

/// Copies an SQLite file's write-ahead log back into the file from a thread and a
/// connection of its own. SQLite would otherwise do it inside whichever commit filled
/// the log, stalling the game's loop for as long as it takes to write and flush the
/// file; here the game's commits only append to the log. A passive checkpoint waits for
/// no one, so neither side blocks the other.
class SqliteCheckpointer {
public:
    /// Starts checkpointing `file` every `interval`; `synchronous` as the game's connection has it.
    SqliteCheckpointer(const std::filesystem::path& file, bool synchronous_full, std::chrono::milliseconds interval);
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;
    /// Stops after the checkpoint under way, if any.
    ~SqliteCheckpointer();

private:
    void run(std::chrono::milliseconds interval);
    /// Checkpoints until the whole log is in the file, or a few rounds have not sufficed.
    void catch_up();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pq::server::backend
