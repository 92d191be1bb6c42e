#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/request_sender.hpp"
#include "net/session.hpp"

namespace pq::net {

/// Values of the advertising hand-off `ad_int`. A reward button asks for a video and the
/// video service's callbacks (on any thread) report on it; the step below reads and
/// resets it on the main thread.
namespace ad_state {
inline constexpr int nothing = -1;   ///< nothing pending
inline constexpr int requested = 1;  ///< a video was asked for
inline constexpr int loaded = 2;     ///< a video waits to be shown
inline constexpr int watched = 3;    ///< a video was watched or skipped; its reward waits
}  // namespace ad_state

/// What the pending video pays for (`ad_string`).
inline constexpr std::string_view sign_in_bonus_reward = "qiandao";
inline constexpr std::string_view expedition_buff_reward = "yuanzheng";

/// The claim of a reward: "ad_send|" for the sign-in bonus, "yuanzheng_buff_cz||" for the
/// expedition buff, each with the session; nothing for any other reward text.
std::optional<std::string> reward_claim(std::string_view reward, SessionRef session);

/// The pump's advertising step: shows a loaded video, and claims the reward of a
/// watched one with "ad_send|" or "yuanzheng_buff_cz||". With any other reward text a
/// watched video stays pending and nothing is sent.
class AdvertisingStep {
public:
    /// `show_video` shows the loaded video (or the platform's notice that none loaded).
    /// The hand-off and the session are the shared state's and must outlive the step.
    AdvertisingStep(std::atomic<int>& ad_int, std::reference_wrapper<const std::string> ad_string,
                    RequestSender& sender, SessionRef session,
                    std::function<void()> show_video);

    void operator()();

private:
    /// Moves ad_int from `from` to nothing pending; false when a callback changed it meanwhile.
    bool settle(int from);

    std::atomic<int>& ad_int_;
    const std::string& ad_string_;
    RequestSender& sender_;
    SessionRef session_;
    std::function<void()> show_video_;
};

}  // namespace pq::net
