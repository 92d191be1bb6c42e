#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.hpp"
#include "engine/geometry.hpp"

namespace pq::engine {

class Node;

/// How a tween's share of its time maps to its share of the motion.
enum class Ease {
    linear,
    out_quad,  ///< fast start, gentle landing; what a tween uses unless told otherwise
};

float eased(Ease ease, float t);

/// One change over time: a move, a fade, a number. What it changes is read when it
/// starts, not when it is made, so a tween placed late in a sequence starts from where
/// the earlier ones left its node.
struct Tween {
    /// Called when the tween starts; returns what applies a share of the motion, 0 to 1.
    using Begin = std::function<std::function<void(float)>()>;

    float seconds = 0.0f;
    Ease ease = Ease::out_quad;
    const Node* target = nullptr;  ///< the node it changes, if any: killing a node's tweens finds it
    Begin begin;

    Tween& with_ease(Ease e) {
        ease = e;
        return *this;
    }
};

// Positions here are world positions: canvas units with every ancestor's place and scale
// applied (the root's centre is 0, 0).
Vec2 world_position(Node& node);
void set_world_position(Node& node, Vec2 world);

/// Moves the node's centre in a straight line to `world`.
Tween move_to(Node& node, Vec2 world, float seconds);
/// Moves the node along a Catmull-Rom curve from where it stands through `world_points`,
/// at an even speed: each piece of the curve is measured with `resolution` samples.
Tween move_along(Node& node, std::vector<Vec2> world_points, float seconds, int resolution = 10);
/// Animates a number from `from` to `to`, handing each value to `set`.
Tween number(float from, float to, float seconds, std::function<void(float)> set);
/// Fades the node's picture (its image's alpha) from its value at the start to `to`.
Tween fade_image(Node& node, float to, float seconds);
/// Fades the node's group opacity from its value at the start to `to`.
Tween fade_group(Node& node, float to, float seconds);

/// Tweens, waits and callbacks laid out on one timeline.
///
///     Sequence().append(move_to(coin, target, 0.1f))
///               .interval(0.2f)
///               .append(fade_image(coin, 0, 0.3f))
///               .on_complete([&] { parent.destroy_child(coin); });
class Sequence {
public:
    /// Starts `tween` when everything placed before it has ended.
    Sequence& append(Tween tween);
    /// Starts `tween` together with the tween appended last.
    Sequence& join(Tween tween);
    /// Waits before whatever comes next.
    Sequence& interval(float seconds);
    /// Runs `callback` once everything placed before it has ended.
    Sequence& call(std::function<void()> callback);
    /// Runs once the whole sequence has ended.
    Sequence& on_complete(std::function<void()> callback);

    float duration() const { return end_; }

private:
    friend class Tweener;
    struct Entry {
        float start = 0.0f;
        Tween tween;                     // empty begin: a callback entry
        std::function<void()> callback;  // runs at `start`
    };
    std::vector<Entry> entries_;
    std::function<void()> complete_;
    float end_ = 0.0f;
    float last_start_ = 0.0f;
};

/// Runs sequences, stepped by the frame clock (or by hand in tests). A component that
/// animates owns one, so its tweens stop when it goes.
class Tweener {
public:
    Tweener();
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    /// Steps by the clock's frame length on every frame while the subscription lives.
    [[nodiscard]] Clock::Subscription drive(Clock& clock);

    void play(Sequence sequence);
    void play(Tween tween) { play(Sequence().append(std::move(tween))); }
    /// Runs `callback` once `seconds` have passed.
    void after(float seconds, std::function<void()> callback) {
        play(Sequence().interval(seconds).call(std::move(callback)));
    }

    /// Advances every sequence by `seconds`. Callbacks may play new sequences (they start
    /// on the next step) and kill running ones.
    void step(float seconds);

    /// Stops, without their callbacks, the sequences that change a node inside `subtree`:
    /// the caller is about to destroy those nodes.
    void kill_inside(const Node& subtree);

    std::size_t running() const;

private:
    struct Running;
    std::vector<std::unique_ptr<Running>> running_;
    std::vector<std::unique_ptr<Running>> starting_;
};

}  // namespace pq::engine
