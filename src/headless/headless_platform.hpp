#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/system_toast.hpp"
#include "engine/platform.hpp"

namespace pq::headless {

/// The device hooks of a run without a window. Nobody sits at the screen to read a
/// browser, so a link the game opens is reported instead of opened; a quit is remembered
/// for the driver to end the script; nothing is ever raised on the desktop.
class HeadlessPlatform final : public engine::Platform {
public:
    using Report = std::function<void(std::string_view url)>;

    explicit HeadlessPlatform(Report opened) : opened_(std::move(opened)) {}

    bool open_url(std::string_view url) override {
        opened_(url);
        return true;
    }
    void quit() override { quit_requested_ = true; }
    void keep_awake(bool) override {}
    void run_in_background(bool) override {}
    std::int64_t unix_seconds() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    bool notify(std::string_view, std::string_view) override { return false; }

    bool quit_requested() const { return quit_requested_; }

private:
    Report opened_;
    bool quit_requested_ = false;
};

/// System toasts reported to the driver's output; posts come from any thread.
class ReportedToast final : public app::SystemToast {
public:
    using Report = std::function<void(std::string_view text)>;
    explicit ReportedToast(Report report) : report_(std::move(report)) {}
    void post(std::string_view text) override { report_(text); }

private:
    Report report_;
};

}  // namespace pq::headless
