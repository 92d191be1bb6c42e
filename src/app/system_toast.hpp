#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pq::app {

/// The platform's own short notice (not the game's floating notice). The advertising
/// callbacks post from their own thread, so every implementation takes posts from any thread.
class SystemToast {
public:
    virtual ~SystemToast() = default;
    virtual void post(std::string_view text) = 0;
};

/// Without a window the notice goes to standard error, one line each.
class StderrToast final : public SystemToast {
public:
    void post(std::string_view text) override;

private:
    std::mutex mutex_;
};

/// Keeps every notice, for tests.
class RecordingToast final : public SystemToast {
public:
    void post(std::string_view text) override;
    std::vector<std::string> posted() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> posted_;
};

}  // namespace pq::app
