/*
 * Keeps tasks in a multimap ordered by due time and runs them one by one on its own thread. The
 * mutex guards the map and both flags. The worker and wait_idle() wait on the same condition
 * variable, so changes are announced with notify_all().
 */
#include "app/background_worker.hpp"

namespace pq::app {

BackgroundWorker::BackgroundWorker() : thread_([this] { run(); }) {}

BackgroundWorker::~BackgroundWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWorker::post(std::chrono::milliseconds delay, Task task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.emplace(Clock::now() + delay, std::move(task));
    }
    changed_.notify_all();
}

void BackgroundWorker::wait_idle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !running_task_); });
}

void BackgroundWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            changed_.wait(lock);
            continue;
        }
        const auto first = tasks_.begin();
        if (first->first > Clock::now()) {
            // A copy: the wait reads its deadline again on waking, when the task may be gone.
            const Clock::time_point due = first->first;
            changed_.wait_until(lock, due);
            continue;
        }
        // The task is moved out and erased under the lock but run without it, so it may itself
        // call post(). Meanwhile running_task_ keeps wait_idle() blocked.
        Task task = std::move(first->second);
        tasks_.erase(first);
        running_task_ = true;
        lock.unlock();
        task();
        lock.lock();
        running_task_ = false;
        changed_.notify_all();
    }
}

}  // namespace pq::app
