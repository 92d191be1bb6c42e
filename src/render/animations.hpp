#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/clock.hpp"
#include "engine/node.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// The short procedural animations the animator parameter `zt` asks for.
enum class Motion {
    none,
    lunge,  ///< a figure's attack: a hop towards the other side and back
    flash,  ///< an effect layer struck: a bright burst that fades
    glow,   ///< an effect layer healed: a green glow that rises
    pulse,  ///< any other state: a short swell
};

/// What a node is playing on this frame; progress runs from 0 to 1.
struct Pose {
    Motion motion = Motion::none;
    float progress = 0;
};

/// Plays `zt` states and returns the parameter to 0 when they end, as the scene's
/// animations do once their clip has run.
///
/// A node whose animator has a non-zero `zt` starts the animation for that state; one
/// that changes state mid-way starts the new one. Nodes whose animation set begins with
/// the effect prefix are effect layers (1 struck, 2 healed); all others are figures (1
/// attack). The state lives here, keyed by node, never in the node; nodes that leave the
/// tree are forgotten on the next step.
///
/// A step looks only at the nodes with an animator, which it finds by a walk through the
/// whole tree when the tree changed shape (engine::Node::shape_changes) and every
/// `rescan_frames` frames besides, for an animator set on a node already in the tree. So
/// a frame costs next to nothing however large the scene, and every state set on a node
/// that has its animator starts on the next step, hidden or not.
class Animations {
public:
    explicit Animations(AnimationSettings settings) : settings_(std::move(settings)) {}

    /// Advances every animation of the tree by one frame.
    void step(engine::Node& root);

    /// The pose of `node` now (Motion::none when it plays nothing).
    Pose pose(const engine::Node& node) const;

    std::size_t playing() const { return states_.size(); }

    /// Steps on every frame tick of `clock`, over whatever tree `root` gives (may be null).
    [[nodiscard]] engine::Clock::Subscription drive(engine::Clock& clock, std::function<engine::Node*()> root);

private:
    struct State {
        int zt = 0;
        Motion motion = Motion::none;
        int frame = 0;
        int length = 1;
        std::uint64_t seen = 0;
    };

    void find_animated(engine::Node& node);
    void play(engine::Node& node);
    Motion motion_for(const engine::Animator& animator) const;
    int length_of(Motion motion) const;

    AnimationSettings settings_;
    std::unordered_map<const engine::Node*, State> states_;
    std::uint64_t generation_ = 0;
    std::vector<engine::Node*> animated_;   // the nodes with an animator, tree order
    const engine::Node* scanned_root_ = nullptr;
    std::uint64_t scanned_shape_ = 0;       // engine::Node::shape_changes() when they were found
    int frames_since_scan_ = 0;
};

}  // namespace pq::render
