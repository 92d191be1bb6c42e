/*
 * Throws a handful of coins out around a node, then sends them to a target one at a time. A burst
 * clones the template, gives each clone a random jump, and plays one sequence that releases the
 * coins in shuffled order. `ts` holds the coins that have not been released yet. All the motion
 * runs on the tweener that `attach` ties to the clock.
 */
#include "ui/effects/coin_burst.hpp"

#include <algorithm>

#include "engine/node.hpp"
#include "ui/effects/world_units.hpp"

namespace pq::ui::effects {

namespace {

constexpr float jump_seconds = 0.1f;
constexpr float jump_reach = 0.5f;  // world units, each axis
constexpr float flight_seconds = 0.1f;
constexpr float fade_after = 0.3f;
constexpr float burst_fade_seconds = 0.3f;
constexpr float destroy_after = 0.61f;
// The collect sequence.
constexpr float first_wait = 0.6f;
constexpr float second_wait = 0.1f;
constexpr float before_each = 0.01f;
constexpr float between = 0.1f;

}  // namespace

void FlyControl::FlyCoinOne(engine::Tweener& tweener, std::mt19937& random) {
    std::uniform_real_distribution<float> reach(-jump_reach, jump_reach);
    startpos = engine::world_position(*coin);
    const float u = reach(random);
    const float v = reach(random);
    // The draws are in world units and the scene in canvas units, so a draw of 0.2 moves the coin
    // 20 units and the limit is 50.
    vec1 = startpos + engine::Vec2{u, v} * canvas_units_per_world_unit;
    tweener.play(engine::move_to(*coin, vec1, jump_seconds));
}

void FlyControl::FlyCoinTwo(engine::Node& targetPos, engine::Tweener& tweener) {
    endpos = vec2 = engine::world_position(targetPos);
    engine::Node& node = *coin;
    // The intervals are gaps between marks counted from the call: the move ends at 0.1 s, a 0.2 s
    // wait reaches 0.3, the fade ends at 0.6, and a last 0.01 s reaches 0.61. Keep the constants
    // in that order, or a gap turns negative.
    tweener.play(engine::Sequence()
                     .append(engine::move_to(node, vec2, flight_seconds))
                     .interval(fade_after - flight_seconds)
                     .append(engine::fade_image(node, 0.0f, burst_fade_seconds))
                     .interval(destroy_after - fade_after - burst_fade_seconds)
                     .call([&node] { node.parent()->destroy_child(node); }));
}

std::unique_ptr<engine::Behaviour> CoinEffect::clone() const {
    // Only the settings are copied. The clone has its own tweener and generator, an empty `ts`,
    // and no subscriptions until it is attached.
    auto copy = std::make_unique<CoinEffect>();
    copy->Coin = Coin;
    copy->num = num;
    copy->targetPos = targetPos;
    copy->time = time;
    copy->coin_name = coin_name;
    copy->target_name = target_name;
    return copy;
}

void CoinEffect::attach(engine::Node&, engine::Clock& clock) {
    frame_ = tweener_.drive(clock);
    key_ = clock.on_frame([this, &clock] {
        if (clock.key_down(burst_key)) CoinEffectShow();
    });
}

void CoinEffect::find_named() {
    engine::Node* root = owner();
    while (root->parent() != nullptr) root = root->parent();
    // A pointer that is already set wins over the name, and a lookup that gives null is tried
    // again at the next burst.
    if (Coin == nullptr && !coin_name.empty()) Coin = root->find(coin_name);
    if (targetPos == nullptr && !target_name.empty()) targetPos = root->find(target_name);
}

void CoinEffect::CoinEffectShow() {
    find_named();
    if (Coin == nullptr || targetPos == nullptr) return;
    for (std::int32_t i = 0; i < num; ++i) {
        engine::Node& copy = owner()->add_child(Coin->clone());
        // This must come before FlyCoinOne, which takes the coin's current world position as the
        // centre of its jump.
        copy.position = {};
        if (auto* fly = copy.behaviour<FlyControl>()) {
            ts.push_back(fly);
            fly->FlyCoinOne(tweener_, random_);
        }
    }
    collect();
}

void CoinEffect::collect() {
    // The coins leave in a random order; picking it now draws the same as picking each
    // coin when its turn comes.
    std::vector<FlyControl*> order = ts;
    std::shuffle(order.begin(), order.end(), random_);
    engine::Sequence sequence;
    // Coin k leaves 0.71 + 0.11 * k seconds after the burst: 0.71, 0.82, 0.93 and so on.
    sequence.interval(first_wait).interval(second_wait);
    for (std::size_t k = 0; k < order.size(); ++k) {
        FlyControl* fly = order[k];
        sequence.interval(before_each).call([this, fly] {
            // `targetPos` is read when the coin leaves, not when the sequence is built.
            fly->FlyCoinTwo(*targetPos, tweener_);
            std::erase(ts, fly);
        });
        if (k + 1 < order.size()) sequence.interval(between);
    }
    tweener_.play(std::move(sequence));
}

}  // namespace pq::ui::effects
