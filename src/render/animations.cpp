/*
 * Advances animations in two passes. step() refreshes the cached list of animated nodes when
 * needed, then play() moves each one on and stamps it with the current generation, and entries
 * without that stamp are dropped. pose() only reads the resulting state.
 */
#include "render/animations.hpp"

#include <algorithm>

namespace pq::render {

Motion Animations::motion_for(const engine::Animator& animator) const {
    // Every name starts with an empty prefix, so without this check an unset prefix would turn all
    // figures into effect layers.
    const bool effect_layer =
        !settings_.effect_set_prefix.empty() && animator.set_name.starts_with(settings_.effect_set_prefix);
    if (effect_layer) {
        if (animator.zt == 1) return Motion::flash;
        if (animator.zt == 2) return Motion::glow;
        return Motion::pulse;
    }
    return animator.zt == 1 ? Motion::lunge : Motion::pulse;
}

int Animations::length_of(Motion motion) const {
    switch (motion) {
        case Motion::lunge: return settings_.lunge_frames;
        case Motion::flash: return settings_.flash_frames;
        case Motion::glow: return settings_.glow_frames;
        default: return settings_.pulse_frames;
    }
}

void Animations::find_animated(engine::Node& node) {
    if (node.animator) animated_.push_back(&node);
    for (const auto& child : node.children()) find_animated(*child);
}

void Animations::play(engine::Node& node) {
    if (!node.animator || node.animator->zt == 0) return;
    auto [it, fresh] = states_.try_emplace(&node);
    State& state = it->second;
    if (fresh || state.zt != node.animator->zt) {
        state.zt = node.animator->zt;
        state.motion = motion_for(*node.animator);
        state.frame = 0;
        // At least 1, because pose() divides by it.
        state.length = std::max(1, length_of(state.motion));
    }
    state.seen = generation_;
    // With a length of 4, pose() gives 1/4, 2/4 and 3/4; the fourth step clears `zt` and removes
    // the entry, so progress 1 is never shown.
    if (++state.frame >= state.length) {
        node.animator->zt = 0;
        states_.erase(it);
    }
}

void Animations::step(engine::Node& root) {
    const std::uint64_t shape = engine::Node::shape_changes();
    // The cached pointers are followed without a check, so the shape test must come before the
    // loop below.
    if (&root != scanned_root_ || shape != scanned_shape_ || ++frames_since_scan_ >= settings_.rescan_frames) {
        animated_.clear();
        find_animated(root);
        scanned_root_ = &root;
        scanned_shape_ = shape;
        frames_since_scan_ = 0;
    }
    ++generation_;
    for (engine::Node* node : animated_) play(*node);
    // This also drops nodes whose `zt` was set to 0 from outside, since play() returns before
    // stamping them.
    std::erase_if(states_, [&](const auto& item) { return item.second.seen != generation_; });
}

Pose Animations::pose(const engine::Node& node) const {
    const auto it = states_.find(&node);
    if (it == states_.end()) return {};
    return {it->second.motion, static_cast<float>(it->second.frame) / static_cast<float>(it->second.length)};
}

engine::Clock::Subscription Animations::drive(engine::Clock& clock, std::function<engine::Node*()> root) {
    return clock.on_frame([this, root = std::move(root)] {
        if (engine::Node* r = root()) step(*r);
    });
}

}  // namespace pq::render
