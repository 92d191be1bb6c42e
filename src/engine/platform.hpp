#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pq::engine {

class DesktopNotices;

/// What the game asks of the device beyond the scene: web links, quitting, staying awake
/// and running while the window is in the background, the date, and desktop notifications.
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
    /// Seconds since 1970-01-01 UTC, for what happens at a time of day (the game day's turn);
    /// everything else counts ticks.
    virtual std::int64_t unix_seconds() const = 0;
    /// Raises a notification on the desktop. False when there is no one to show it to (no
    /// notification service, or no desktop at all).
    virtual bool notify(std::string_view title, std::string_view body) = 0;
    /// Sizes the game's window to `factor` times its base size; where there is no window
    /// (a phone, a headless run) it does nothing.
    virtual void scale_window(float factor) { static_cast<void>(factor); }
};

struct DesktopPlatformOptions {
    /// The program that opens a link, found on PATH; it gets the address as its only argument.
    std::string open_command = "xdg-open";
    /// The name notifications are raised under.
    std::string application_name = "Panelquest";
};

/// The desktop: links open through `xdg-open`, started with an argument vector (never a
/// shell, so nothing in an address is ever run as a command); notifications go to the
/// desktop's notification service. The other hooks set flags that the run loop and the
/// front end read.
class DesktopPlatform final : public Platform {
public:
    explicit DesktopPlatform(DesktopPlatformOptions options = {});
    ~DesktopPlatform() override;

    bool open_url(std::string_view url) override;
    void quit() override { quit_requested_ = true; }
    void keep_awake(bool on) override { keep_awake_ = on; }
    void run_in_background(bool on) override { run_in_background_ = on; }
    std::int64_t unix_seconds() const override;
    bool notify(std::string_view title, std::string_view body) override;

    void scale_window(float factor) override { window_scale_ = factor; }

    bool quit_requested() const { return quit_requested_; }
    bool keeps_awake() const { return keep_awake_; }
    bool runs_in_background() const { return run_in_background_; }
    /// The window scale asked for since the last call, for the run loop to apply; 0: none.
    float take_window_scale() { return window_scale_.exchange(0.0f); }

private:
    DesktopPlatformOptions options_;
    std::atomic<bool> quit_requested_{false};
    std::atomic<bool> keep_awake_{false};
    std::atomic<bool> run_in_background_{false};
    std::atomic<float> window_scale_{0.0f};
    std::unique_ptr<DesktopNotices> notices_;  ///< made on the first notification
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
    std::int64_t unix_seconds() const override { return now; }
    bool notify(std::string_view title, std::string_view body) override {
        notifications.push_back(std::string(title) + ": " + std::string(body));
        return true;
    }
    void scale_window(float factor) override { window_scales.push_back(factor); }

    std::vector<std::string> opened_urls;
    std::vector<std::string> notifications;  ///< "title: body"
    std::vector<float> window_scales;
    std::int64_t now = 0;                    ///< what unix_seconds() answers
    int quit_calls = 0;
    bool awake = false;
    bool background = false;
    bool open_succeeds = true;
};

}  // namespace pq::engine
