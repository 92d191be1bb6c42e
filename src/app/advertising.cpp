/*
 * Runs a reward from the tap to its claim through the shared integer ad_int. request_reward()
 * either claims at once or sets the integer to requested, names the reward in ad_string and starts
 * loading. The video's callbacks then move it to loaded and later to watched. The step handed to
 * the pump in the constructor works from the same integer and string, and calls back into
 * show_video().
 */
#include "app/advertising.hpp"

#include <string>

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "app/system_toast.hpp"
#include "engine/log.hpp"
#include "net/advertising_step.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

namespace {

// The callbacks hold references to ad_int and the toast, not copies, so both must outlive the
// video. ad_int is atomic because the callbacks write it from another thread.
RewardedVideo::Callbacks video_callbacks(denglu& controller) {
    std::atomic<int>& ad_int = controller.globe.ad_int;
    SystemToast& toast = controller.device.toast;
    return {
        .on_cached = [&ad_int] { ad_int = net::ad_state::loaded; },
        .on_complete =
            [&ad_int, &toast] {
                ad_int = net::ad_state::watched;
                toast.post(Advertising::completed_toast);
            },
        // A skipped video still earns its reward.
        .on_skipped =
            [&ad_int, &toast] {
                ad_int = net::ad_state::watched;
                toast.post(Advertising::skipped_toast);
            },
    };
}

}  // namespace

Advertising::Advertising(denglu& controller, RewardedVideoOptions options)
    : controller_(controller), video_(controller.scene, options, video_callbacks(controller)) {
    // ad_string goes in by std::cref, so the step sees the reward named by the latest
    // request_reward(), not the text at construction.
    controller_.pump.set_advertising(net::AdvertisingStep(controller_.globe.ad_int, std::cref(controller_.globe.ad_string),
                                                          controller_.connection, controller_.session(),
                                                          [this] { show_video(); }));
    controller_.wiring.at(WiringStep::arry_button4, [this] {
        controller_.on_click(expedition_buff_button, [this] { request_reward(net::expedition_buff_reward); });
    });
    controller_.wiring.at(WiringStep::arry_button, [this] {
        // The panel's allowance labels are filled by the answer to get_ggt.
        controller_.on_click(allowance_panel_button, [this] {
            ui::Xianshi_dis(controller_.at(allowance_panel), 1);
            controller_.send_request("get_ggt");
        }, Sound::silent);
        controller_.on_click(allowance_panel, [this] { ui::Xianshi_dis(controller_.at(allowance_panel), 0); });
        controller_.on_click(sign_in_bonus_button, [this] { request_reward(net::sign_in_bonus_reward); },
                             Sound::silent);
    });
}

void Advertising::request_reward(std::string_view reward) {
    // Any value but -1 takes the member's path: the claim is sent and neither ad_int nor the video
    // is touched.
    if (controller_.huiyuan_int != -1) {
        controller_.send(net::reward_claim(reward, controller_.session()));
        return;
    }
    // Both values are set before load(). Set afterwards, requested could overwrite a loaded
    // already reported by the callback thread.
    controller_.globe.ad_int = net::ad_state::requested;
    controller_.globe.ad_string = std::string(reward);
    video_.load();
}

void Advertising::show_video() {
    // Without a loaded video only the toast appears; ad_int is not changed here.
    if (video_.is_loaded()) video_.show();
    else controller_.device.toast.post(not_loaded_toast);
}

void Advertising::set_up() {
    const Settings::Advertising& ad = controller_.settings.advertising;
    engine::Log::info("advertising set up for " + ad.app_name + " (unit " + ad.ad_unit + ")");
    controller_.globe.ad_set_up = true;
}

}  // namespace pq::app
