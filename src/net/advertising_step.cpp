#include "net/advertising_step.hpp"

#include "net/request.hpp"

namespace pq::net {

std::optional<std::string> reward_claim(std::string_view reward, SessionRef session) {
    if (reward == sign_in_bonus_reward) return Request("ad_send").with_session(session);
    if (reward == expedition_buff_reward) return Request("yuanzheng_buff_cz").empty().with_session(session);
    return std::nullopt;
}

AdvertisingStep::AdvertisingStep(std::atomic<int>& ad_int, std::reference_wrapper<const std::string> ad_string,
                                 RequestSender& sender, SessionRef session,
                                 std::function<void()> show_video)
    : ad_int_(ad_int), ad_string_(ad_string), sender_(sender), session_(session), show_video_(std::move(show_video)) {}

bool AdvertisingStep::settle(int from) { return ad_int_.compare_exchange_strong(from, ad_state::nothing); }

void AdvertisingStep::operator()() {
    const int state = ad_int_.load();
    if (state == ad_state::loaded) {
        if (show_video_) show_video_();
        // A video may finish, and its callback report it watched, before we get here;
        // only a state still at "loaded" is cleared, so that reward is not lost.
        settle(ad_state::loaded);
        return;
    }
    if (state != ad_state::watched) return;

    const auto claim = reward_claim(ad_string_, session_);
    if (claim && settle(ad_state::watched)) sender_.SendMessage(*claim);
}

}  // namespace pq::net
