#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace pq::app {

/// One thread that runs posted tasks once their delay has passed, in due order. The
/// destructor drops what is still waiting and joins the thread, so no task runs after it.
class BackgroundWorker {
public:
    using Task = std::function<void()>;

    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void post(std::chrono::milliseconds delay, Task task);

    /// Blocks until no task is waiting or running (tests, the headless driver).
    void wait_idle();

private:
    void run();

    using Clock = std::chrono::steady_clock;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<Clock::time_point, Task> tasks_;
    bool running_task_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace pq::app
