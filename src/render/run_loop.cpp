#include "render/run_loop.hpp"

#include <algorithm>
#include <chrono>

#include "engine/fixed_stepper.hpp"
#include "render/animations.hpp"
#include "render/input_controller.hpp"
#include "render/sdl_input.hpp"

namespace pq::render {

namespace {

engine::Node* current_root(const RunHooks& hooks) { return hooks.root ? hooks.root() : nullptr; }

bool quit_asked(const RunHooks& hooks) { return hooks.should_quit && hooks.should_quit(); }

/// The loop's view of time: SDL's performance counter, and when the next frame is due.
class FramePacer {
public:
    explicit FramePacer(int frames_per_second)
        : rate_(SDL_GetPerformanceFrequency()),
          period_(frames_per_second > 0 ? rate_ / static_cast<Uint64>(frames_per_second) : 0),
          next_(SDL_GetPerformanceCounter()) {}

    /// Real time since the last call, for the fixed ticks.
    std::chrono::nanoseconds elapsed() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 ticks = now - last_;
        last_ = now;
        return std::chrono::nanoseconds(static_cast<long long>(static_cast<double>(ticks) * 1e9 / static_cast<double>(rate_)));
    }

    /// Starts a frame: the next one is due a period after this one was, or a period from
    /// now when this one is late, so the frames after a slow one do not hurry to catch up.
    void start_frame() {
        const Uint64 now = SDL_GetPerformanceCounter();
        next_ += period_;
        if (next_ <= now) next_ = now + period_;
    }

    /// Milliseconds until the next frame is due, rounded up; 0 when it is due.
    int wait_ms() const {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= next_) return 0;
        return static_cast<int>((next_ - now) * 1000 / rate_ + 1);
    }

private:
    Uint64 rate_;
    Uint64 period_;
    Uint64 next_;
    Uint64 last_ = SDL_GetPerformanceCounter();
};

}  // namespace

void run_loop(Window& window, engine::Clock& clock, const RunHooks& hooks, const RenderSettings& settings) {
    InputController input(settings.input);
    Animations animations(settings.animation);
    const auto animating = animations.drive(clock, [&] { return current_root(hooks); });
    SdlInput events(window, input, clock);
    engine::FixedStepper stepper(settings.run_loop.max_catch_up_ticks);
    FramePacer pacer(settings.run_loop.frame_cap_fps);

    // False when the event asks to quit.
    auto take = [&](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) window.show_again();
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) window.redraw_all();
        return events.handle(event, current_root(hooks));
    };

    SDL_Event event;
    bool queue_empty = false;  // the wait ended on its timeout: it had just taken every pending event
    while (true) {
        pacer.start_frame();
        if (!queue_empty)
            while (SDL_PollEvent(&event))
                if (!take(event)) return;
        if (quit_asked(hooks)) return;

        const std::chrono::nanoseconds elapsed = pacer.elapsed();
        clock.step_fixed(stepper.advance(elapsed));
        // A stall (a dragged window, a debugger) would make one frame's motion jump; a
        // frame never counts for more than the catch-up the fixed tick allows.
        const double longest = static_cast<double>(settings.run_loop.max_catch_up_ticks) /
                               engine::Clock::fixed_ticks_per_second;
        clock.set_frame_seconds(static_cast<float>(std::min(std::chrono::duration<double>(elapsed).count(), longest)));
        clock.step_frame();
        if (quit_asked(hooks)) return;

        if (hooks.window_scale)
            if (const float factor = hooks.window_scale(); factor > 0) window.scale_to(factor);
        engine::Node* root = current_root(hooks);
        events.sync(root, window.painter().caret_rect());
        window.draw(root, hooks.overlay ? hooks.overlay() : nullptr, FrameState{&animations, &input, clock.frame_count()});

        // Asleep until the next frame is due, woken at once by input so it is handled then.
        queue_empty = false;
        for (int wait = pacer.wait_ms(); wait > 0; wait = pacer.wait_ms()) {
            queue_empty = SDL_WaitEventTimeout(&event, wait) == 0;
            if (!queue_empty && !take(event)) return;
        }
    }
}

}  // namespace pq::render
