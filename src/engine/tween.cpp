/*
 * Changes values over time: positions, plain numbers, the alpha of an image or the opacity of a
 * group. A tween's `begin` reads the starting state and returns the function that applies each
 * eased share. A Sequence lays tweens and callbacks on a time line, `play` queues it, and `step`
 * moves it on by the frame's seconds. Tweens refer to nodes without owning them, so `kill_inside`
 * must come before a subtree they change is destroyed.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/node.hpp"
#include "engine/placement.hpp"

namespace pq::engine {

namespace {

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

float distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

/// The Catmull-Rom piece from p1 to p2, with p0 and p3 its neighbours.
Vec2 catmull_rom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const auto axis = [&](float a, float b, float c, float d) {
        // At t = 0 this leaves b and at t = 1 it sums to c, so neighbouring pieces meet at the
        // points.
        return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

/// A curve through its points, sampled finely enough to move along it at an even speed.
class SampledCurve {
public:
    // Needs at least one point; `move_along` puts the node's own position first. A single point
    // gives one sample and length 0.
    SampledCurve(const std::vector<Vec2>& points, int resolution) {
        samples_.push_back(points.front());
        const std::size_t last = points.size() - 1;
        for (std::size_t i = 0; i < last; ++i) {
            // The ends are their own neighbours, so the curve starts and stops at them.
            const Vec2 p0 = points[i == 0 ? 0 : i - 1];
            const Vec2 p3 = points[i + 1 == last ? last : i + 2];
            // Starts at 1, as t = 0 would repeat the previous sample. Three points at resolution
            // 10 give 1 + 2 * 10 = 21 samples.
            for (int s = 1; s <= resolution; ++s)
                samples_.push_back(catmull_rom(p0, points[i], points[i + 1], p3, static_cast<float>(s) / resolution));
        }
        lengths_.push_back(0.0f);
        for (std::size_t i = 1; i < samples_.size(); ++i)
            lengths_.push_back(lengths_.back() + distance(samples_[i - 1], samples_[i]));
    }

    // Searches by distance travelled. With lengths 0, 3, 10 a share of 0.5 wants 5, which lies (5
    // - 3) / 7, about 0.29, of the way from sample 1 to sample 2.
    Vec2 at(float share) const {
        const float wanted = clamp01(share) * lengths_.back();
        if (lengths_.back() <= 0.0f) return samples_.back();
        const auto upper = std::lower_bound(lengths_.begin(), lengths_.end(), wanted);
        if (upper == lengths_.begin()) return samples_.front();
        const auto i = static_cast<std::size_t>(upper - lengths_.begin());
        const float piece = lengths_[i] - lengths_[i - 1];
        return lerp(samples_[i - 1], samples_[i], piece > 0.0f ? (wanted - lengths_[i - 1]) / piece : 1.0f);
    }

private:
    std::vector<Vec2> samples_;
    std::vector<float> lengths_;
};

// A node is inside its own subtree; null is inside none.
bool inside(const Node* node, const Node& subtree) {
    for (const Node* n = node; n != nullptr; n = n->parent())
        if (n == &subtree) return true;
    return false;
}

}  // namespace

// With out_quad 0.5 gives 0.75. The clamp makes a late frame, whose share exceeds 1, stop at the
// end value.
float eased(Ease ease, float t) {
    t = clamp01(t);
    switch (ease) {
        case Ease::linear: return t;
        case Ease::out_quad: return t * (2.0f - t);
    }
    return t;
}

Vec2 world_position(Node& node) { return place(node).box.centre; }

// With the parent's centre at (540, 960) and scale 2, world (640, 960) gives position (50, 0). An
// axis scaled to 0 cannot be divided out and gets 0.
void set_world_position(Node& node, Vec2 world) {
    Node* parent = node.parent();
    if (parent == nullptr) {
        node.position = world;
        return;
    }
    const Placement above = place(*parent);
    const Vec2 offset = world - above.box.centre;
    node.position = {above.scale.x != 0.0f ? offset.x / above.scale.x : 0.0f,
                     above.scale.y != 0.0f ? offset.y / above.scale.y : 0.0f};
}

// The start is read when the tween begins, not when it is made, so an appended move sets out from
// where the one before ended.
Tween move_to(Node& node, Vec2 world, float seconds) {
    return {seconds, Ease::out_quad, &node, [&node, world]() -> std::function<void(float)> {
                const Vec2 from = world_position(node);
                return [&node, from, world](float t) { set_world_position(node, lerp(from, world, t)); };
            }};
}

Tween move_along(Node& node, std::vector<Vec2> world_points, float seconds, int resolution) {
    if (resolution < 1) throw std::invalid_argument("move_along: resolution must be at least 1");
    return {seconds, Ease::out_quad, &node,
            [&node, points = std::move(world_points), resolution]() -> std::function<void(float)> {
                std::vector<Vec2> through{world_position(node)};
                through.insert(through.end(), points.begin(), points.end());
                // Shared because copying a std::function copies its captures, which would
                // duplicate all samples.
                auto curve = std::make_shared<SampledCurve>(through, resolution);
                return [&node, curve](float t) { set_world_position(node, curve->at(t)); };
            }};
}

// Has no target node, so `kill_inside` can stop it only through another entry of its sequence.
Tween number(float from, float to, float seconds, std::function<void(float)> set) {
    return {seconds, Ease::out_quad, nullptr, [from, to, set = std::move(set)]() -> std::function<void(float)> {
                return [from, to, set](float t) { set(from + (to - from) * t); };
            }};
}

Tween fade_image(Node& node, float to, float seconds) {
    return {seconds, Ease::out_quad, &node, [&node, to]() -> std::function<void(float)> {
                // The empty function still fills its seconds, so later entries keep their times.
                if (!node.image) return [](float) {};  // nothing to fade
                const float from = node.image->color.a;
                return [&node, from, to](float t) { node.image->color.a = from + (to - from) * t; };
            }};
}

Tween fade_group(Node& node, float to, float seconds) {
    return {seconds, Ease::out_quad, &node, [&node, to]() -> std::function<void(float)> {
                const float from = node.canvas_group().opacity;
                return [&node, from, to](float t) { node.canvas_group().opacity = from + (to - from) * t; };
            }};
}

// --- sequences -------------------------------------------------------------------------------

Sequence& Sequence::append(Tween tween) {
    last_start_ = end_;
    end_ += std::max(tween.seconds, 0.0f);
    entries_.push_back({last_start_, std::move(tween), nullptr});
    return *this;
}

// Starts with the last appended tween, even after an `interval`. Append 2 s and join 3 s: both
// start together, and the next append follows after 3 s.
Sequence& Sequence::join(Tween tween) {
    end_ = std::max(end_, last_start_ + std::max(tween.seconds, 0.0f));
    entries_.push_back({last_start_, std::move(tween), nullptr});
    return *this;
}

Sequence& Sequence::interval(float seconds) {
    end_ += std::max(seconds, 0.0f);
    return *this;
}

// Placed at the current end; a longer `join` added later moves the end but not this callback.
Sequence& Sequence::call(std::function<void()> callback) {
    entries_.push_back({end_, {}, std::move(callback)});
    return *this;
}

Sequence& Sequence::on_complete(std::function<void()> callback) {
    complete_ = std::move(callback);
    return *this;
}

// --- running them ------------------------------------------------------------------------------

struct Tweener::Running {
    struct State {
        bool started = false;
        bool done = false;
        std::function<void(float)> apply;
    };

    // Sorting is needed because `join` can add an entry that starts before ones already listed.
    // The states are still all defaults, so they need no reordering.
    explicit Running(Sequence s) : sequence(std::move(s)), states(sequence.entries_.size()) {
        // Chronological order; entries placed at the same moment keep their order.
        std::stable_sort(sequence.entries_.begin(), sequence.entries_.end(),
                         [](const Sequence::Entry& a, const Sequence::Entry& b) { return a.start < b.start; });
    }

    Sequence sequence;
    std::vector<State> states;
    float elapsed = 0.0f;
    bool killed = false;
    bool finished = false;

    bool changes_inside(const Node& subtree) const {
        return std::any_of(sequence.entries_.begin(), sequence.entries_.end(),
                           [&](const Sequence::Entry& e) { return inside(e.tween.target, subtree); });
    }

    // One long step may pass several entries. A tween is applied at its end before a following one
    // begins, so that one reads the final value. `killed` is tested each round because a callback
    // may kill this sequence.
    void advance(float seconds) {
        elapsed += seconds;
        for (std::size_t i = 0; i < sequence.entries_.size() && !killed; ++i) {
            Sequence::Entry& entry = sequence.entries_[i];
            State& state = states[i];
            if (state.done || elapsed < entry.start) continue;
            if (!entry.tween.begin) {
                state.done = true;
                if (entry.callback) entry.callback();
                continue;
            }
            if (!state.started) {
                state.started = true;
                state.apply = entry.tween.begin();
            }
            const float share = entry.tween.seconds > 0.0f ? (elapsed - entry.start) / entry.tween.seconds : 1.0f;
            state.apply(eased(entry.tween.ease, share));
            if (share >= 1.0f) state.done = true;
        }
        if (killed || elapsed < sequence.end_) return;
        // Rounding can leave a share just under 1 although `elapsed` has reached the end; such a
        // tween gets another step.
        if (std::any_of(states.begin(), states.end(), [](const State& s) { return !s.done; })) return;
        // Set before the callback, so `running()` called from there no longer counts this
        // sequence.
        finished = true;
        if (sequence.complete_) sequence.complete_();
    }
};

Tweener::Tweener() = default;
// Defined here because destroying the unique_ptrs needs the complete `Running`.
Tweener::~Tweener() = default;

// The callback refers to this object and the clock, so both must outlive the subscription.
Clock::Subscription Tweener::drive(Clock& clock) {
    return clock.on_frame([this, &clock] { step(clock.frame_seconds()); });
}

void Tweener::play(Sequence sequence) { starting_.push_back(std::make_unique<Running>(std::move(sequence))); }

void Tweener::step(float seconds) {
    for (auto& s : starting_) running_.push_back(std::move(s));
    starting_.clear();
    // By index: a callback may kill sequences, and new ones wait in `starting_`.
    for (std::size_t i = 0; i < running_.size(); ++i)
        if (!running_[i]->killed) running_[i]->advance(seconds);
    std::erase_if(running_, [](const auto& r) { return r->killed || r->finished; });
}

// Only marks, since a callback may call this while its own sequence is executing and erasing would
// destroy the running function. `step` removes marked sequences at its end; their completion
// callback does not run.
void Tweener::kill_inside(const Node& subtree) {
    for (auto* list : {&running_, &starting_})
        for (auto& r : *list)
            if (r->changes_inside(subtree)) r->killed = true;
}

std::size_t Tweener::running() const {
    const auto alive = [](const auto& r) { return !r->killed && !r->finished; };
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), alive) +
                                    std::count_if(starting_.begin(), starting_.end(), alive));
}

}  // namespace pq::engine
