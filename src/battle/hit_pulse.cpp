/*
 * Scales a slot's figure for a short pulse whenever tt is 1, counting frames in jc and returning
 * to normal size by itself.
 */
#include "battle/hit_pulse.hpp"

#include <stdexcept>
#include <string>

#include "engine/node.hpp"

namespace pq::battle {

std::unique_ptr<engine::Behaviour> hong_bai::clone() const { return std::make_unique<hong_bai>(); }

void hong_bai::attach(engine::Node& owner, engine::Clock& clock) {
    ima2 = owner.find(image_name);
    if (ima2 == nullptr || ima2 == &owner)
        throw std::logic_error("fighter slot \"" + owner.name + "\" has no \"" + std::string(image_name) + "\"");
    frame_ = clock.on_frame([this] { Update(); });
}

void hong_bai::Update() {
    if (ima2 == nullptr) return;
    // Idle frames keep the counter at zero and undo any scale left by a pulse stopped early.
    if (tt != 1) {
        jc = 0;
        ima2->scale = {1, 1};
        return;
    }
    jc += 1;
    if (jc <= pulse_frames) {
        // 1.196 on the first frame, down to 1.082 on the 30th.
        const float s = 1 + (204 - 4 * jc) / 1020;
        ima2->scale = {s, s};
    } else {
        // Reached on frame 31, after thirty scaled frames.
        tt = 0;
        ima2->scale = {1, 1};
    }
}

}  // namespace pq::battle
