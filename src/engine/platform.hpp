#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace pq::engine {

/// What the game asks of the device beyond the scene: web links, quitting, and staying
/// awake and running while the window is in the background.
class Platform {
public:
    virtual ~Platform() = default;

    /// Opens `url` in the user's browser. False (and logged) when it could not be started.
    virtual bool open_url(std::string_view url) = 0;
    /// Asks the run loop to end after the current tick.
    virtual void quit() = 0;
    /// Keeps the screen from dimming or sleeping while the game runs.
    virtual void keep_awake(bool on) = 0;
    /// Keeps the game ticking while its window is not focused.
    virtual void run_in_background(bool on) = 0;
};

struct DesktopPlatformOptions {
    /// The program that opens a link, found on PATH; it gets the address as its only argument.
    std::string open_command = "xdg-open";
};

/// The desktop: links open through `xdg-open`, started with an argument vector (never a
/// shell, so nothing in an address is ever run as a command). The other hooks set flags
/// that the run loop and the front end read.
class DesktopPlatform final : public Platform {
public:
    explicit DesktopPlatform(DesktopPlatformOptions options = {});

    bool open_url(std::string_view url) override;
    void quit() override { quit_requested_ = true; }
    void keep_awake(bool on) override { keep_awake_ = on; }
    void run_in_background(bool on) override { run_in_background_ = on; }

    bool quit_requested() const { return quit_requested_; }
    bool keeps_awake() const { return keep_awake_; }
    bool runs_in_background() const { return run_in_background_; }

private:
    DesktopPlatformOptions options_;
    std::atomic<bool> quit_requested_{false};
    std::atomic<bool> keep_awake_{false};
    std::atomic<bool> run_in_background_{false};
};

/// Remembers every call, for tests.
class RecordingPlatform final : public Platform {
public:
    bool open_url(std::string_view url) override {
        opened_urls.emplace_back(url);
        return open_succeeds;
    }
    void quit() override { ++quit_calls; }
    void keep_awake(bool on) override { awake = on; }
    void run_in_background(bool on) override { background = on; }

    std::vector<std::string> opened_urls;
    int quit_calls = 0;
    bool awake = false;
    bool background = false;
    bool open_succeeds = true;
};

}  // namespace pq::engine
