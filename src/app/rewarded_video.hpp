#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "app/background_worker.hpp"
#include "engine/clock.hpp"
#include "engine/scene.hpp"

namespace pq::app {

struct RewardedVideoOptions {
    std::chrono::milliseconds load_delay{800};  ///< how long "loading" a video takes
    int video_seconds = 5;                      ///< how long it runs before it can be closed with the reward
};

/// Our stand-in for the advertising service's rewarded video. Loading finishes after a
/// delay on a thread of its own; showing puts a full-screen panel over the scene with a
/// countdown ("广告 N 秒") on the fixed tick and a skip button, and once the time is up a
/// button that closes it with the reward. Like the real service, it tells the outcome
/// from another thread: cached after a load, then complete or skipped.
class RewardedVideo {
public:
    struct Callbacks {
        std::function<void()> on_cached;
        std::function<void()> on_complete;
        std::function<void()> on_skipped;
    };

    static constexpr std::string_view panel_name = "rewarded_video";
    /// The scene's node the panel is shown in.
    static constexpr std::string_view layer_name = "video_layer";
    static constexpr std::string_view skip_caption = "跳过";
    static constexpr std::string_view close_caption = "关闭并领取奖励";

    RewardedVideo(engine::Scene& scene, RewardedVideoOptions options, Callbacks callbacks);
    ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    /// Starts loading a video; `on_cached` follows from the worker thread.
    void load();
    bool is_loaded() const { return loaded_.load(); }

    /// Shows the loaded video; afterwards none counts as loaded. Main thread.
    void show();
    bool showing() const { return panel_ != nullptr; }

    /// What the panel's two buttons do.
    void skip();
    void close_with_reward();

    /// Blocks until the worker has delivered everything posted so far.
    void wait_idle() { worker_.wait_idle(); }

    /// The countdown's caption for `ticks` left.
    static std::string countdown_caption(int ticks);

private:
    engine::Node* layer();
    void tick();
    void finish(const std::function<void()>& outcome);

    engine::Scene& scene_;
    RewardedVideoOptions options_;
    Callbacks callbacks_;
    std::atomic<bool> loaded_{false};
    engine::Node* holder_ = nullptr;  ///< the layer that holds the panel while it shows
    engine::Node* panel_ = nullptr;
    engine::Node* countdown_ = nullptr;
    engine::Node* close_button_ = nullptr;
    int ticks_left_ = 0;
    bool closing_ = false;
    engine::Clock::Subscription tick_;
    BackgroundWorker worker_;  // last: joined first, so no callback outlives the rest
};

}  // namespace pq::app
