/*
 * Moves a notice through rising, holding and vanishing by counting fixed ticks while it is shown.
 */
#include "ui/text_dis.hpp"

#include "engine/node.hpp"
#include "ui/visibility.hpp"

namespace pq::ui {

std::unique_ptr<engine::Behaviour> text_dis::clone() const {
    auto copy = std::make_unique<text_dis>();
    // The owner and tick subscription are not copied; attaching sets them.
    copy->jc = jc;  // the copy drives its own node once attached
    return copy;
}

void text_dis::attach(engine::Node& owner, engine::Clock& clock) {
    tt_dis = &owner;
    tick_ = clock.on_fixed([this] { FixedUpdate(); });
}

void text_dis::FixedUpdate() {
    if (tt_dis == nullptr || !is_shown(*tt_dis)) return;  // free: nothing to do
    // The first tick gives y = 85, the 79th y = 475; the count then runs to 119 and the following
    // tick hides the notice.
    if (jc >= NoticeTimeline::vanish_from) {
        Xianshi_text_dis(*tt_dis, 0);
        jc = 0;
    } else if (jc >= NoticeTimeline::hold_from) {
        ++jc;
    } else {
        ++jc;
        tt_dis->position = {0.0f, NoticeTimeline::start.y + NoticeTimeline::rise_per_tick * static_cast<float>(jc)};
    }
}

}  // namespace pq::ui
