/*
 * Two per-frame faders lower the opacity of the node they are attached to: jianyin runs only once
 * js is set to fading, while dead picks up whatever partial opacity it finds.
 */
#include "battle/death_fade.hpp"

#include "engine/node.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

std::unique_ptr<engine::Behaviour> jianyin::clone() const { return std::make_unique<jianyin>(); }

void jianyin::attach(engine::Node& owner, engine::Clock& clock) {
    but = &owner;
    frame_ = clock.on_frame([this] { Update(); });
}

void jianyin::Update() {
    if (js != fading || but == nullptr) return;
    engine::CanvasGroup& group = but->canvas_group();
    // From 1, the 34th step ends slightly below zero, and the frame after that sets idle.
    if (group.opacity > 0) group.opacity -= step;
    else js = idle;
}

std::unique_ptr<engine::Behaviour> dead::clone() const { return std::make_unique<dead>(); }

void dead::attach(engine::Node& owner, engine::Clock& clock) {
    ima = &owner;
    frame_ = clock.on_frame([this] { Update(); });
}

void dead::Update() {
    if (ima == nullptr) return;
    engine::CanvasGroup& group = ima->canvas_group();
    // Full opacity is left alone, so something else must begin the fade.
    if (group.opacity > 0 && group.opacity < 1) group.opacity -= step;
    else if (group.opacity <= 0 && group.interactable) ui::Xianshi_image_dis(*ima, 0);
}

}  // namespace pq::battle
