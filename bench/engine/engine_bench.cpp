// Loading the test scene, and one fixed tick with 50 notices in flight.
#include <benchmark/benchmark.h>

#include "engine/scene_loader.hpp"
#include "ui/behaviours.hpp"
#include "ui/notices.hpp"
#include "ui/text_dis.hpp"

namespace {

using namespace pq;

const std::string scenes_dir = std::string(PQ_ASSET_DIR) + "/scenes";

void load_test_scene(benchmark::State& state) {
    engine::BehaviourFactory behaviours;
    ui::add_behaviours(behaviours);
    const engine::SceneLoader loader(scenes_dir, behaviours);
    engine::Clock clock;
    for (auto _ : state) {
        auto scene = loader.load("test", clock);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(load_test_scene)->Unit(benchmark::kMicrosecond);

// Each iteration is the whole life of `in_flight` notices shown together: 120 fixed
// ticks during all of which every one of them is on screen. The "per_tick" counter is
// the time of one tick.
void fixed_tick_with_notices(benchmark::State& state) {
    engine::BehaviourFactory behaviours;
    ui::add_behaviours(behaviours);
    engine::Clock clock;
    auto scene = engine::SceneLoader(scenes_dir, behaviours).load("test", clock);
    ui::Notices notices(*scene);
    const auto in_flight = static_cast<int>(state.range(0));
    constexpr int lifetime = ui::NoticeTimeline::vanish_from + 1;
    for (auto _ : state) {
        for (int i = 0; i < in_flight; ++i) notices.text_dis_f("获得装备");
        clock.step_fixed(lifetime);
    }
    if (notices.texts_list.size() != static_cast<std::size_t>(in_flight)) state.SkipWithError("the pool grew");
    state.counters["per_tick"] =
        benchmark::Counter(lifetime, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(fixed_tick_with_notices)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
