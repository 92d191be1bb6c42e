#include "render/run_loop.hpp"

#include <algorithm>
#include <chrono>

#include "render/animations.hpp"
#include "render/input_controller.hpp"
#include "render/sdl_input.hpp"
#include "engine/fixed_stepper.hpp"

namespace pq::render {

namespace {

engine::Node* current_root(const RunHooks& hooks) { return hooks.root ? hooks.root() : nullptr; }

bool quit_asked(const RunHooks& hooks) { return hooks.should_quit && hooks.should_quit(); }

}  // namespace

void run_loop(Window& window, engine::Clock& clock, const RunHooks& hooks, const RenderSettings& settings) {
    InputController input(settings.input);
    Animations animations(settings.animation);
    const auto animating = animations.drive(clock, [&] { return current_root(hooks); });
    SdlInput events(window, input, clock);
    engine::FixedStepper stepper(settings.run_loop.max_catch_up_ticks);

    const Uint64 counter_rate = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 frame_budget =
        settings.run_loop.frame_cap_fps > 0 ? counter_rate / static_cast<Uint64>(settings.run_loop.frame_cap_fps) : 0;
    while (true) {
        const Uint64 frame_start = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (!events.handle(event, current_root(hooks))) return;
        if (quit_asked(hooks)) return;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / static_cast<double>(counter_rate);
        clock.step_fixed(stepper.advance(std::chrono::nanoseconds(static_cast<long long>(elapsed * 1e9))));
        last = now;
        // A stall (a dragged window, a debugger) would make one frame's motion jump; a
        // frame never counts for more than the catch-up the fixed tick allows.
        const double longest = static_cast<double>(settings.run_loop.max_catch_up_ticks) /
                               engine::Clock::fixed_ticks_per_second;
        clock.set_frame_seconds(static_cast<float>(std::min(elapsed, longest)));
        clock.step_frame();
        if (quit_asked(hooks)) return;

        engine::Node* root = current_root(hooks);
        events.sync(root, window.painter().caret_rect());
        window.draw(root, hooks.overlay ? hooks.overlay() : nullptr, FrameState{&animations, &input, clock.frame_count()});

        if (!window.vsync() && frame_budget > 0) {
            const Uint64 spent = SDL_GetPerformanceCounter() - frame_start;
            if (spent < frame_budget)
                SDL_Delay(static_cast<Uint32>((frame_budget - spent) * 1000 / counter_rate));
        }
    }
}

}  // namespace pq::render
