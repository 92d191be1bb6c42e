#pragma once

#include <string_view>

#include "app/rewarded_video.hpp"

namespace pq::app {

class denglu;

/// The two rewards a rewarded video pays for, the sign-in bonus and the expedition buff.
/// A member gets them at once; anyone else watches a video first. The video's callbacks
/// (on another thread) only move `globe.ad_int` and post system toasts; the tick pump
/// shows the loaded video and claims the reward of a watched one.
class Advertising {
public:
    static constexpr std::string_view completed_toast = "完成广告";
    static constexpr std::string_view skipped_toast = "expressrewardAd OnSkippedVideo for Android";
    static constexpr std::string_view not_loaded_toast = "加载广告失败,请重新点击一下";

    Advertising(denglu& controller, RewardedVideoOptions options);

    /// A tap on a reward button: `reward` is "qiandao" or "yuanzheng".
    void request_reward(std::string_view reward);

    /// The pump's advertising step, for a loaded video: shows it, or posts the toast that
    /// there is none.
    void show_video();

    /// Sets up the advertising service. Nothing in the game calls it; a scene may bind it.
    void set_up();

    RewardedVideo& video() { return video_; }

private:
    denglu& controller_;
    RewardedVideo video_;
};

}  // namespace pq::app
