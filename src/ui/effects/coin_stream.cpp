/*
 * Sends a batch of coins from one spot to a target, all launched in the same frame and spread
 * apart by a random swerve. The manager polls `strr` each frame, clones the template, and hands
 * each clone its durations, the target and a seed. The coin then plays its whole path on the
 * manager's tweener and removes itself from its parent at the end.
 */
#include "ui/effects/coin_stream.hpp"

#include "engine/node.hpp"
#include "ui/effects/world_units.hpp"

namespace pq::ui::effects {

namespace {

constexpr float swerve_share = 0.6f;
constexpr float flight_share = 0.2f;
constexpr float pause = 0.1f;
constexpr float stream_fade_seconds = 0.5f;
constexpr int curve_resolution = 10;
/// The swerve lands up to 2/3 of a world unit from the start on each axis.
constexpr float swerve_reach = 2.0f / 3.0f;

}  // namespace

std::unique_ptr<engine::Behaviour> UICurrencyCollect::clone() const {
    auto copy = std::make_unique<UICurrencyCollect>();
    copy->t1 = t1;
    copy->t2 = t2;
    return copy;
}

void UICurrencyCollect::attach(engine::Node& owner, engine::Clock&) { cg = owner.canvas_group().opacity; }

void UICurrencyCollect::SetFlyParam(float mTime) {
    // With `mTime` 1 the swerve lasts 0.6 s and the flight 0.2 s. The pause and the fade keep
    // their fixed lengths whatever the time.
    t1 = swerve_share * mTime;
    t2 = flight_share * mTime;
}

void UICurrencyCollect::InitAnimation(engine::Node& tartgePosFinal, engine::Tweener& tweener, std::uint32_t seed) {
    engine::Node& coin = *owner();
    // This holds the coin's own position only until the random offset is added below; from then on
    // it is the swerve's end.
    _startPos1 = engine::world_position(coin);
    _endPos = engine::world_position(tartgePosFinal);
    // Drawn over everything: the coin among its siblings, then its parent among its own.
    if (engine::Node* parent = coin.parent()) {
        parent->move_child_last(coin);
        if (engine::Node* grandparent = parent->parent()) grandparent->move_child_last(*parent);
    }
    // The path depends on the seed alone, so equal seeds give equal swerves.
    random_.seed(seed);
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    const float d1 = share(random_);
    const float d2 = share(random_);
    // Maps a share of 0 to 1 onto -2/3 to 2/3 of a world unit: 0.75 gives 1/3, about 33 canvas
    // units.
    _startPos1.x += (d1 * 2 * swerve_reach - swerve_reach) * canvas_units_per_world_unit;
    _startPos1.y += (d2 * 2 * swerve_reach - swerve_reach) * canvas_units_per_world_unit;
    // At the default times the swerve ends at 0.6 s, the pause at 0.7 and the flight at 0.9. The
    // fade starts with the flight but lasts 0.5 s, so the coin reaches the target before it has
    // faded out.
    tweener.play(engine::Sequence()
                     .append(engine::move_along(coin, {_startPos1}, t1, curve_resolution).with_ease(engine::Ease::linear))
                     .interval(pause)
                     .append(engine::move_along(coin, {_endPos}, t2, curve_resolution).with_ease(engine::Ease::linear))
                     .join(engine::fade_group(coin, 0.0f, stream_fade_seconds))
                     .on_complete([&coin] { coin.parent()->destroy_child(coin); }));
}

std::unique_ptr<engine::Behaviour> CoinEffectMgr::clone() const {
    // `strr` is not copied, so a clone never inherits a pending start.
    auto copy = std::make_unique<CoinEffectMgr>();
    copy->Coin = Coin;
    copy->num = num;
    copy->targetPos = targetPos;
    copy->time = time;
    copy->xx = xx;
    copy->yy = yy;
    return copy;
}

void CoinEffectMgr::attach(engine::Node&, engine::Clock& clock) {
    frame_ = clock.on_frame([this] { Update(); });
    tweens_ = tweener_.drive(clock);
}

void CoinEffectMgr::Update() {
    if (strr != 1) return;
    // Reset first, so that one request starts one stream. The request is used up even when
    // StartEffect finds no template or target.
    strr = -1;
    StartEffect();
}

void CoinEffectMgr::StartEffect() {
    if (Coin == nullptr || targetPos == nullptr) return;
    std::uniform_int_distribution<std::uint32_t> seeds(1, 999);
    for (std::int32_t i = 0; i < num; ++i) {
        engine::Node& copy = owner()->add_child(Coin->clone());
        // The order matters: InitAnimation reads the coin's world position and the durations, so
        // both must be set before it runs.
        copy.position = {static_cast<float>(xx), static_cast<float>(yy)};
        if (auto* collect = copy.behaviour<UICurrencyCollect>()) {
            collect->SetFlyParam(time);
            collect->InitAnimation(*targetPos, tweener_, seeds(random_));
        }
    }
}

}  // namespace pq::ui::effects
